#pragma once

#include "Platform/Math/Ray.h"
