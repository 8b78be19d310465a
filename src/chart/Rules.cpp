/*
 * Binds the rules to their chart, which must outlive them.
 */
#include "chart/Rules.h"

TRules::TRules(TChart2D& owner) : FOwner(owner) {}
