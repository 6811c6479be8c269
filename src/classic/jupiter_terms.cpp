#include "classic/jupiter_terms.h"

namespace astro {
namespace {
// L0: 16 of the 64 printed terms (1-16).
constexpr PeriodicTerm kL0Terms[] = {
    {59954691, 0, 0},
    {9695899, 5.0619179, 529.6909651},
    {573610, 1.444062, 7.113547},
    {306389, 5.417347, 1059.381930},
    {97178, 4.14265, 632.78374},
    {72903, 3.64043, 522.57742},
    {64264, 3.41145, 103.09277},
    {39806, 2.29377, 419.48464},
    {38858, 1.27232, 316.39187},
    {27965, 1.78455, 536.80451},
    {13590, 5.77481, 1589.07290},
    {8769, 3.6300, 949.1756},
    {8246, 3.5823, 206.1855},
    {7368, 5.0810, 735.8765},
    {6263, 0.0250, 213.2991},
    {6114, 4.5132, 1162.4747},
};

// L1: 17 of the 61 printed terms (1-17).
constexpr PeriodicTerm kL1Terms[] = {
    {52993480757, 0, 0},          {489741, 4.220667, 529.690965}, {228919, 6.026475, 7.113547},
    {27655, 4.57266, 1059.38193}, {20721, 5.45939, 522.57742},    {12106, 0.16986, 536.80451},
    {6068, 4.4242, 103.0928},     {5434, 3.9848, 419.4846},       {4238, 5.8901, 14.2271},
    {2212, 5.2677, 206.1855},     {1746, 4.9267, 1589.0729},      {1296, 5.5513, 3.1814},
    {1173, 5.8565, 1052.2684},    {1163, 0.5145, 3.9322},         {1099, 5.3070, 515.4639},
    {1007, 0.4648, 735.8765},     {1004, 3.1504, 426.5982},
};

// L2: 7 of the 57 printed terms (1-7).
constexpr PeriodicTerm kL2Terms[] = {
    {47234, 4.32148, 7.11355},   {38966, 0, 0},
    {30629, 2.93021, 529.69097}, {3189, 1.0550, 522.5774},
    {2729, 4.8455, 536.8045},    {2723, 3.4141, 1059.3819},
    {1721, 4.1873, 14.2271},
};

// L3: 6 of the 39 printed terms (1-6).
constexpr PeriodicTerm kL3Terms[] = {
    {6502, 2.5986, 7.1135}, {1357, 1.3464, 529.6910}, {471, 2.475, 14.227},
    {417, 3.245, 536.805},  {353, 2.974, 522.577},    {155, 2.076, 1059.382},
};

// L4: 7 of the 19 printed terms (1-7).
constexpr PeriodicTerm kL4Terms[] = {
    {669, 0.853, 7.114}, {114, 3.142, 0},    {100, 0.743, 14.227}, {50, 1.65, 536.80},
    {44, 5.82, 529.69},  {32, 4.86, 522.58}, {15, 4.29, 515.46},
};

// L5: all 5 printed terms.
constexpr PeriodicTerm kL5Terms[] = {
    {50, 5.26, 7.11}, {16, 5.25, 14.23}, {4, 0.01, 536.80}, {2, 1.10, 522.58}, {1, 3.14, 0},
};

// B0: 7 of the 26 printed terms (1-7).
constexpr PeriodicTerm kB0Terms[] = {
    {2268616, 3.5585261, 529.6909651}, {110090, 0, 0},           {109972, 3.908093, 1059.381930},
    {8101, 3.6051, 522.5774},          {6438, 0.3063, 536.8045}, {6044, 4.2588, 1589.0729},
    {1107, 2.9853, 1162.4747},
};

// B1: 5 of the 22 printed terms (1-5).
constexpr PeriodicTerm kB1Terms[] = {
    {177352, 5.701665, 529.690965}, {3230, 5.7794, 1059.3819}, {3081, 5.4746, 522.5774},
    {2212, 4.7348, 536.8045},       {1694, 3.1416, 0},
};

// B2: 5 of the 14 printed terms (1-5).
constexpr PeriodicTerm kB2Terms[] = {
    {8094, 1.4632, 529.6910}, {813, 3.1416, 0},       {742, 0.957, 522.577},
    {399, 2.899, 536.805},    {342, 1.447, 1059.382},
};

// B3: 4 of the 9 printed terms (1-4).
constexpr PeriodicTerm kB3Terms[] = {
    {252, 3.381, 529.691},
    {122, 2.733, 522.577},
    {49, 1.04, 536.80},
    {11, 2.31, 1052.27},
};

// B4: all 6 printed terms.
constexpr PeriodicTerm kB4Terms[] = {
    {15, 4.53, 522.58}, {5, 4.47, 529.69}, {4, 5.44, 536.80},
    {3, 0, 0},          {2, 4.52, 515.46}, {1, 4.20, 1052.27},
};

// B5: the one printed term.
constexpr PeriodicTerm kB5Terms[] = {
    {1, 0.09, 522.58},
};

// R0: 15 of the 46 printed terms (1-15).
constexpr PeriodicTerm kR0Terms[] = {
    {520887429, 0, 0},
    {25209327, 3.49108640, 529.69096509},
    {610600, 3.841154, 1059.381930},
    {282029, 2.574199, 632.783739},
    {187647, 2.075904, 522.577418},
    {86793, 0.71001, 419.48464},
    {72063, 0.21466, 536.80451},
    {65517, 5.97996, 316.39187},
    {30135, 2.16132, 949.17561},
    {29135, 1.67759, 103.09277},
    {23947, 0.27458, 7.11355},
    {23453, 3.54023, 735.87651},
    {22284, 4.19363, 1589.07290},
    {13033, 2.96043, 1162.47470},
    {12749, 2.71550, 1052.26838},
};

// R1: 7 of the 43 printed terms (1-7).
constexpr PeriodicTerm kR1Terms[] = {
    {1271802, 2.6493751, 529.6909651},
    {61662, 3.00076, 1059.38193},
    {53444, 3.89718, 522.57742},
    {41390, 0, 0},
    {31185, 4.88277, 536.80451},
    {11847, 2.41330, 419.48464},
    {9166, 4.7598, 7.1135},
};

// R2: 5 of the 36 printed terms (1-5).
constexpr PeriodicTerm kR2Terms[] = {
    {79645, 1.35866, 529.69097}, {8252, 5.7777, 522.5774}, {7030, 3.2748, 536.8045},
    {5314, 1.8384, 1059.3819},   {1861, 2.9768, 7.1135},
};

// R3: 3 of the 28 printed terms (1-3).
constexpr PeriodicTerm kR3Terms[] = {
    {3519, 6.0580, 529.6910},
    {1073, 1.6732, 536.8045},
    {916, 1.413, 522.577},
};

// R4: 3 of the 15 printed terms (1-3).
constexpr PeriodicTerm kR4Terms[] = {
    {129, 0.084, 536.805},
    {113, 4.249, 529.691},
    {83, 3.30, 522.58},
};

// R5: 1 of the 7 printed terms (1).
constexpr PeriodicTerm kR5Terms[] = {
    {11, 4.75, 536.80},
};

}  // namespace

const std::span<const PeriodicTerm> kJupiterL0 = kL0Terms;
const std::span<const PeriodicTerm> kJupiterL1 = kL1Terms;
const std::span<const PeriodicTerm> kJupiterL2 = kL2Terms;
const std::span<const PeriodicTerm> kJupiterL3 = kL3Terms;
const std::span<const PeriodicTerm> kJupiterL4 = kL4Terms;
const std::span<const PeriodicTerm> kJupiterL5 = kL5Terms;
const std::span<const PeriodicTerm> kJupiterB0 = kB0Terms;
const std::span<const PeriodicTerm> kJupiterB1 = kB1Terms;
const std::span<const PeriodicTerm> kJupiterB2 = kB2Terms;
const std::span<const PeriodicTerm> kJupiterB3 = kB3Terms;
const std::span<const PeriodicTerm> kJupiterB4 = kB4Terms;
const std::span<const PeriodicTerm> kJupiterB5 = kB5Terms;
const std::span<const PeriodicTerm> kJupiterR0 = kR0Terms;
const std::span<const PeriodicTerm> kJupiterR1 = kR1Terms;
const std::span<const PeriodicTerm> kJupiterR2 = kR2Terms;
const std::span<const PeriodicTerm> kJupiterR3 = kR3Terms;
const std::span<const PeriodicTerm> kJupiterR4 = kR4Terms;
const std::span<const PeriodicTerm> kJupiterR5 = kR5Terms;

}  // namespace astro
