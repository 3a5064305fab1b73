#pragma once

namespace engine::audio {

// Opens the mixer on first use; false (and a warning, once) when no output device opens, after
// which everything plays silently.
bool DeviceOpen();
// Output sample rate and channels of the open device.
int DeviceFrequency();
int DeviceChannels();

}  // namespace engine::audio
