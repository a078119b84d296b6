#pragma once
// The farm's three storage buildings: the water tank, the product storage and the well.
#include "verdane/shop/product_storage.h"
#include "verdane/shop/water_storage.h"
#include "verdane/shop/well.h"
