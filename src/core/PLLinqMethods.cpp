/*
 * Defines the single comparer object that the header declares.
 */
#include "core/PLLinqMethods.h"

const AlphanumComparatorFast PLLinqMethods::alphanumComparator;
