#include "classic/earth_terms.h"

namespace astro {
namespace {
// L0: 11 of the 64 printed terms (1-11).
constexpr PeriodicTerm kL0Terms[] = {
    {175347046, 0, 0},
    {3341656, 4.6692568, 6283.0758500},
    {34894, 4.62610, 12566.15170},
    {3497, 2.7441, 5753.3849},
    {3418, 2.8289, 3.5231},
    {3136, 3.6277, 77713.7715},
    {2676, 4.4181, 7860.4194},
    {2343, 6.1352, 3930.2097},
    {1324, 0.7425, 11506.7698},
    {1273, 2.0371, 529.6910},
    {1199, 1.1096, 1577.3435},
};

// L1: 6 of the 34 printed terms (1-6).
constexpr PeriodicTerm kL1Terms[] = {
    {628331966747, 0, 0},       {206059, 2.678235, 6283.075850},
    {4303, 2.6351, 12566.1517}, {425, 1.590, 3.523},
    {119, 5.796, 26.298},       {109, 2.966, 1577.344},
};

// L2: 6 of the 20 printed terms (1-6).
constexpr PeriodicTerm kL2Terms[] = {
    {52919, 0, 0},    {8720, 1.0721, 6283.0758}, {309, 0.867, 12566.152},
    {27, 0.05, 3.52}, {16, 5.19, 26.30},         {16, 3.68, 155.42},
};

// L3: 6 of the 7 printed terms (1-5, 7).
constexpr PeriodicTerm kL3Terms[] = {
    {289, 5.844, 6283.076}, {35, 0, 0},      {17, 5.49, 12566.15},
    {3, 5.20, 155.42},      {1, 4.72, 3.52}, {1, 5.97, 242.73},
};

// L4: all 3 printed terms.
constexpr PeriodicTerm kL4Terms[] = {
    {114, 3.142, 0},
    {8, 4.13, 6283.08},
    {1, 3.84, 12566.15},
};

// L5: the one printed term.
constexpr PeriodicTerm kL5Terms[] = {
    {1, 3.14, 0},
};

// B0: all 5 printed terms.
constexpr PeriodicTerm kB0Terms[] = {
    {280, 3.199, 84334.662}, {102, 5.422, 5507.553}, {80, 3.88, 5223.69},
    {44, 3.70, 2352.87},     {32, 4.00, 1577.34},
};

// B1: all 2 printed terms.
constexpr PeriodicTerm kB1Terms[] = {
    {9, 3.90, 5507.55},
    {6, 1.73, 5223.69},
};

// R0: all 40 printed terms.
constexpr PeriodicTerm kR0Terms[] = {
    {100013989, 0, 0},
    {1670700, 3.0984635, 6283.0758500},
    {13956, 3.05525, 12566.15170},
    {3084, 5.1985, 77713.7715},
    {1628, 1.1739, 5753.3849},
    {1576, 2.8469, 7860.4194},
    {925, 5.453, 11506.770},
    {542, 4.564, 3930.210},
    {472, 3.661, 5884.927},
    {346, 0.964, 5507.553},
    {329, 5.900, 5223.694},
    {307, 0.299, 5573.143},
    {243, 4.273, 11790.629},
    {212, 5.847, 1577.344},
    {186, 5.022, 10977.079},
    {175, 3.012, 18849.228},
    {110, 5.055, 5486.778},
    {98, 0.89, 6069.78},
    {86, 5.69, 15720.84},
    {86, 1.27, 161000.69},
    {65, 0.27, 17260.15},
    {63, 0.92, 529.69},
    {57, 2.01, 83996.85},
    {56, 5.24, 71430.70},
    {49, 3.25, 2544.31},
    {47, 2.58, 775.52},
    {45, 5.54, 9437.76},
    {43, 6.01, 6275.96},
    {39, 5.36, 4694.00},
    {38, 2.39, 8827.39},
    {37, 0.83, 19651.05},
    {37, 4.90, 12139.55},
    {36, 1.67, 12036.46},
    {35, 1.84, 2942.46},
    {33, 0.24, 7084.90},
    {32, 0.18, 5088.63},
    {32, 1.78, 398.15},
    {28, 1.21, 6286.60},
    {28, 1.90, 6279.55},
    {26, 4.59, 10447.39},
};

// R1: all 10 printed terms.
constexpr PeriodicTerm kR1Terms[] = {
    {103019, 1.107490, 6283.075850},
    {1721, 1.0644, 12566.1517},
    {702, 3.142, 0},
    {32, 1.02, 18849.23},
    {31, 2.84, 5507.55},
    {25, 1.32, 5223.69},
    {18, 1.42, 1577.34},
    {10, 5.91, 10977.08},
    {9, 1.42, 6275.96},
    {9, 0.27, 5486.78},
};

// R2: 5 of the 6 printed terms (1-5).
constexpr PeriodicTerm kR2Terms[] = {
    {4359, 5.7846, 6283.0758}, {124, 5.579, 12566.152}, {12, 3.14, 0},
    {9, 3.63, 77713.77},       {6, 1.87, 5573.14},
};

// R3: all 2 printed terms.
constexpr PeriodicTerm kR3Terms[] = {
    {145, 4.273, 6283.076},
    {7, 3.92, 12566.15},
};

// R4: the one printed term.
constexpr PeriodicTerm kR4Terms[] = {
    {4, 2.56, 6283.08},
};

}  // namespace

const std::span<const PeriodicTerm> kEarthL0 = kL0Terms;
const std::span<const PeriodicTerm> kEarthL1 = kL1Terms;
const std::span<const PeriodicTerm> kEarthL2 = kL2Terms;
const std::span<const PeriodicTerm> kEarthL3 = kL3Terms;
const std::span<const PeriodicTerm> kEarthL4 = kL4Terms;
const std::span<const PeriodicTerm> kEarthL5 = kL5Terms;
const std::span<const PeriodicTerm> kEarthB0 = kB0Terms;
const std::span<const PeriodicTerm> kEarthB1 = kB1Terms;
const std::span<const PeriodicTerm> kEarthR0 = kR0Terms;
const std::span<const PeriodicTerm> kEarthR1 = kR1Terms;
const std::span<const PeriodicTerm> kEarthR2 = kR2Terms;
const std::span<const PeriodicTerm> kEarthR3 = kR3Terms;
const std::span<const PeriodicTerm> kEarthR4 = kR4Terms;

}  // namespace astro
