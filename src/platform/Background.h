#pragma once
// Work a window hands to another thread (fits, spectra, pictures) must never take the processor from
// the window itself: on a two-core school laptop a fit and a spectrum at once would otherwise leave
// the window's clicks waiting for a time slice.

// Lowers the calling thread's scheduling priority (its niceness, on Linux per thread). Once is
// enough for a thread that only ever does such work.
void YieldToTheWindow();
