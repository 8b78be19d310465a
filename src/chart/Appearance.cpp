/*
 * Stores the owning chart; every other setting keeps its default.
 */
#include "chart/Appearance.h"

TAppearance::TAppearance(TChart2D& owner) : FOwner(owner) {}
