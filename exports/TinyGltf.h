#pragma once
// The glTF library as the game uses it: every file through our own storage code and every picture
// through our own PNG coder, so it brings in no second copy of stb and touches no file itself.
// Include this header, never <tiny_gltf.h> alone, so that every unit sees the same options;
// TinyGltf.cpp holds the library's one implementation.
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#define TINYGLTF_NO_FS
#include <tiny_gltf.h>
