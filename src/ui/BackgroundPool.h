#pragma once
// Work handed off the window's thread (fits, spectra, kept-run pictures) runs in a pool of its own,
// one thread short of the processor count: the toolkit's global pool also fills the pictures the
// window paints, and a paint must never wait behind an hour-long fit.
#include <QThreadPool>

QThreadPool& BackgroundPool();
