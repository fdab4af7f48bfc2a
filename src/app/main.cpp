#include "app/cli.hpp"

int main(int argc, char** argv) { return wf::runCommandLine(argc, argv); }
