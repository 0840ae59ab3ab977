#pragma once
// The printing tests' wall fixture is the generators' sample project.
#include "printing/gen/wallsample.h"
