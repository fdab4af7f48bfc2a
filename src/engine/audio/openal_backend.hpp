#pragma once
// The OpenAL Soft backend of the audio system (window mode only).
#include <memory>
#include <string>

namespace wf {

class AudioBackend;
class AudioSystem;
class Log;

/// Opens OpenAL Soft's default device; nullptr (with the reason in `error`) when there
/// is none.
std::unique_ptr<AudioBackend> openOpenALBackend(std::string* error);

/// Switches the audio system to OpenAL Soft. Without a sound device it writes one line
/// to the log, stays silent and returns false.
bool useOpenAL(AudioSystem& audio, Log& log);

}  // namespace wf
