#include "platform/text_conversions.h"
