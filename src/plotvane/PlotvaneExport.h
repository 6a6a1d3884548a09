#pragma once
// Symbols of the Plotvane library that a host (or a test) may use.
#if defined(PLOTVANE_BUILD)
#  if defined(_WIN32)
#    define PLOTVANE_EXPORT __declspec(dllexport)
#  else
#    define PLOTVANE_EXPORT __attribute__((visibility("default")))
#  endif
#else
#  if defined(_WIN32)
#    define PLOTVANE_EXPORT __declspec(dllimport)
#  else
#    define PLOTVANE_EXPORT
#  endif
#endif
