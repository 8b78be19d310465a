#pragma once
// Work handed off the window's thread (fits, spectra, kept-run pictures) runs in a pool of its own,
// one thread short of the processor count, each job at a lower priority than the window: the
// toolkit's global pool also fills the pictures the window paints, and a paint must never wait
// behind an hour-long fit.
#include <functional>

void RunInBackground(std::function<void()> work);
