// The one translation unit that holds tinygltf's code. Without a file system it still writes
// files through streams it does not include itself.
#include <fstream>

#define TINYGLTF_IMPLEMENTATION
#include "engine/content/tinygltf.h"
