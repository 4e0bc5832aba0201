/*
 * Parses glTF bytes through tinygltf while keeping file access and picture handling in the
 * callbacks defined here. ReadGltf installs them, and the user pointer of the file callbacks is
 * the caller's ReadBeside, so buffers and pictures named by the document are fetched through it.
 * Messages from the callbacks gather in one string that ends up in the caller's error.
 */
#include "platform/engine/render/GltfReader.h"

// As everywhere tinygltf is used: no picture writing.
#define TINYGLTF_NO_STB_IMAGE_WRITE
#include <tiny_gltf.h>

#include "platform/engine/render/DecodedImage.h"

namespace engine {
namespace {

// Tests for a file by reading it, so one that is checked and then loaded is read twice.
bool Exists(const std::string& path, void* files) { return (*static_cast<const ReadBeside*>(files))(path).has_value(); }

// Expands nothing, so ReadBeside receives the path as the loader passes it.
std::string AsIs(const std::string& path, void*) { return path; }

bool ReadWhole(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* files) {
    auto bytes = (*static_cast<const ReadBeside*>(files))(path);
    if (!bytes) {
        if (err) *err += "no file '" + path + "' beside the model\n";
        return false;
    }
    out->assign(bytes->begin(), bytes->end());
    return true;
}

bool WriteNothing(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err += "models are never written\n";
    return false;
}

bool DecodePicture(tinygltf::Image* image, int, std::string* err, std::string*, int, int, const unsigned char* bytes, int size,
                   void*) {
    auto decoded = DecodeImage(std::span(bytes, static_cast<std::size_t>(size)));
    if (!decoded) {
        if (err) *err += "picture '" + image->name + "': " + decoded.error() + "\n";
        return false;
    }
    // These fields must describe the decoder's output: four channels of one byte each, so a 2 x 3
    // picture has 24 bytes.
    image->width = decoded.value().width;
    image->height = decoded.value().height;
    image->component = 4;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    image->image = std::move(decoded.value().pixels);
    return true;
}

bool KeepPicture(tinygltf::Image* image, int, std::string*, std::string*, int, int, const unsigned char* bytes, int size, void*) {
    image->image.assign(bytes, bytes + size);
    // Marks the image data as still encoded; width and height are not filled in here.
    image->as_is = true;
    return true;
}

}  // namespace

bool ReadGltf(const GltfInput& input, tinygltf::Model& out, std::string& error) {
    // Stands in for an absent readFile, because calling an empty std::function throws; each lookup
    // then reports a missing file.
    static const ReadBeside nothing = [](const std::string&) { return std::optional<std::vector<std::uint8_t>>(); };
    tinygltf::TinyGLTF loader;
    const ReadBeside* files = input.readFile ? &input.readFile : &nothing;
    loader.SetFsCallbacks({&Exists, &AsIs, &ReadWhole, &WriteNothing, const_cast<ReadBeside*>(files)});
    loader.SetImageLoader(input.decodeImages ? &DecodePicture : &KeepPicture, nullptr);
    std::string err, warn;
    const auto size = static_cast<unsigned>(input.bytes.size());
    const bool ok = input.binary
                        ? loader.LoadBinaryFromMemory(&out, &err, &warn, input.bytes.data(), size)
                        : loader.LoadASCIIFromString(&out, &err, &warn, reinterpret_cast<const char*>(input.bytes.data()), size, "");
    if (!ok) error = "cannot read model '" + input.name + "': " + (err.empty() ? "not glTF" : err);
    return ok;
}

}  // namespace engine
