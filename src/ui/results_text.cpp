#include "ui/results_text.h"
