#pragma once
// A float as the shortest decimal that reads back as the same float ("0.7", not
// "0.699999988079071"): for reports and on-screen numbers.
#include <string>

namespace wf {

std::string shortestDecimal(float value);

}  // namespace wf
