#pragma once
// Everything in engine/math.
#include "engine/math/Color.h"
#include "engine/math/Ease.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
