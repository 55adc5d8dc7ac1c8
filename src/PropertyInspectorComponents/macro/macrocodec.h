#pragma once

#include "macrorecord.h"

// The macro codec: records and heads in binary and JSON form, and the command packets of macros.
// Works on the caller's buffers only, allocates nothing, keeps no state; -1 means failure.
// Inputs are read within `length` bytes; JSON text also ends at its first NUL.

#ifdef __cplusplus
extern "C" {
#endif

// Writes the record in mode 0 (binary) or 1 (JSON). Binary: the bytes written. JSON: the text
// length plus one when the text and its NUL fitted, else the characters written (the text is cut).
int macro_encode(const MacroRecord *record, int mode, char *out, int capacity);
// Reads a record; 0 on success. Refuses more than 8 bind keys or 500 actions.
int macro_decode(const char *data, int length, int mode, MacroRecord *out);
// Reads a head; 0 on success, only for a macro record head.
int macro_decode_head(const char *data, int length, int mode, MacroHead *out);

// The position of the brace that closes the object `text` starts with (braces inside strings do not
// count); -1 when the object is not complete within `length` bytes.
int macro_json_object_end(const char *text, int length);

// The command packets; each returns its length and writes only its own bytes.
int macro_build_reinf(int value, char *out, int capacity);
int macro_build_rerec(char *out, int capacity);
int macro_build_rekey(int key, char *out, int capacity);
// "CRT" 0 0 "REACK" 0 0, the `length` bytes of `list`, then 0xFF.
int macro_build_reack(const char *list, int length, char *out, int capacity);


#ifdef __cplusplus
}
#endif
