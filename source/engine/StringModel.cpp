// The string model is defined inline in its header; compiling the header here keeps
// it self-contained and under the library's warnings before anything includes it.
#include "engine/StringModel.h"
