// <windows.h> as the program takes it in: without its min and max macros and
// its rarely used parts, and without the macro TextOut, a drawing call of
// Windows that would rename our text file.
#pragma once

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#undef TextOut
#endif
