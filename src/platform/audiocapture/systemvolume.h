#pragma once

// The volume of the sound server's default sink.
namespace SystemVolume {
// 0.0..1.0 (above 100 % reads 1.0); 0.0 when the server or the sink cannot be reached.
double defaultSinkVolume();
}
