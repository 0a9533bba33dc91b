// The glTF library's implementation, built once for the whole game (see TinyGltf.h).
#include <fstream>  // its file writers, which the game never calls, need it even without file access

#define TINYGLTF_IMPLEMENTATION
#include "exports/TinyGltf.h"
