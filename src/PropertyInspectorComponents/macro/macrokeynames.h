#pragma once

// Names of macro key codes: the display names and the names the codec writes; null for a code
// without a name. Usable from C.

#ifdef __cplusplus
extern "C" {
#endif

const char *macro_display_key_name(unsigned short code);
const char *macro_codec_key_name(unsigned short code);

#ifdef __cplusplus
}
#endif
