#pragma once
// The printing tests' kind fixture is the generators' sample of the other kinds.
#include "printing/gen/kindsample.h"
