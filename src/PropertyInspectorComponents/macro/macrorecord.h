#pragma once

// The macro records a device stores and the codec carries; plain C structures.

#ifdef __cplusplus
#include <cstdint>
#else
#include <stdint.h>
#endif

#define MACRO_MAX_BIND_KEYS 8
#define MACRO_MAX_ACTIONS 500

// One recorded key event.
typedef struct MacroAction
{
    uint16_t keyCode;      // key code (keyboard usage, device function key 128-145, knob 1001-1003)
    uint8_t isKeyDown;     // 1 press, 0 release
    uint8_t reserved;      // always 0
    uint32_t timeInterval; // milliseconds since the previous action
} MacroAction;

// One macro with its bound device keys; fixed capacity, copied and zeroed as a whole.
typedef struct MacroRecord
{
    uint8_t macroId;      // 1-255; 0 while not set
    uint8_t bindKeyCount; // valid entries of bindKeys, at most MACRO_MAX_BIND_KEYS
    uint8_t bindKeys[MACRO_MAX_BIND_KEYS];
    uint16_t actionCount; // valid entries of actions, at most MACRO_MAX_ACTIONS
    uint8_t reserved[4];
    MacroAction actions[MACRO_MAX_ACTIONS];
} MacroRecord;

// The head that may announce a macro.
typedef struct MacroHead
{
    int32_t size;  // bytes of macro data that follow; never negative once decoded
    uint8_t event; // 1 for a macro record
} MacroHead;

// Transfer form of a record or head.
enum MacroMode { MacroModeBinary = 0, MacroModeJson = 1 };
