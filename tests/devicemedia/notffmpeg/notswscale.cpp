// A library under libswscale's file name that has none of its functions.
extern "C" int notSwscale() { return 0; }
