/*
 * Turns the animations of a glTF model into engine clips, one clip per animation. The three entry
 * points differ only in how they get a tinygltf model; all of them end in Finish, which passes a
 * parsed model on to ToClips. From there each channel goes through ReadChannel, which decodes its
 * key times and outputs to floats, splits them into tracks, converts units and handedness, and
 * appends the tracks to the clip. Errors travel back as a string with a false return, and one
 * failing channel fails the whole load, so a caller never receives a partial set of clips.
 */
#include "platform/engine/animation/GltfAnimationLoader.h"

#include <algorithm>
#include <cstring>

// The same tinygltf set-up as the model reader (which holds its implementation);
// tinygltf last: it changes symbol visibility around its JSON reader.
#define TINYGLTF_NO_STB_IMAGE_WRITE
#include <tiny_gltf.h>

namespace engine {

namespace {

// Animations need no pictures: their bytes are kept undecoded.
bool KeepImageUndecoded(tinygltf::Image* image, int, std::string*, std::string*, int, int, const unsigned char* bytes,
                        int size, void*) {
    image->image.assign(bytes, bytes + size);
    image->as_is = true;
    return true;
}

using Clips = GltfAnimationLoader::Clips;

// An accessor's values as floats (normalised integers scaled to 0..1 or -1..1).
bool ReadFloats(const tinygltf::Model& model, int accessorIndex, std::vector<float>& out, int& components,
                std::string& error) {
    // The returns below use the comma operator: the message is assigned to error first, then false
    // is returned. Each index is checked before it is followed, from accessor to buffer view to
    // buffer.
    if (accessorIndex < 0 || accessorIndex >= static_cast<int>(model.accessors.size()))
        return error = "an accessor index is out of range", false;
    const tinygltf::Accessor& a = model.accessors[accessorIndex];
    if (a.sparse.isSparse) return error = "sparse accessors are not supported in animations", false;
    components = tinygltf::GetNumComponentsInType(a.type);
    const int size = tinygltf::GetComponentSizeInBytes(a.componentType);
    if (components <= 0 || size <= 0) return error = "an accessor has an unknown type", false;
    if (a.bufferView < 0 || a.bufferView >= static_cast<int>(model.bufferViews.size()))
        return error = "an accessor has no buffer view", false;
    const tinygltf::BufferView& view = model.bufferViews[a.bufferView];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(model.buffers.size()))
        return error = "a buffer view has no buffer", false;
    const std::vector<unsigned char>& data = model.buffers[view.buffer].data;
    // A byteStride of 0 means tightly packed elements, so three floats give a stride of 12 bytes.
    const size_t stride = view.byteStride ? view.byteStride : static_cast<size_t>(components * size);
    const size_t start = view.byteOffset + a.byteOffset;
    // The last element needs only its own bytes, not a full stride. With start 8, stride 16, three
    // elements of 12 bytes, that is 8 + 32 + 12 = 52. An empty accessor needs nothing, which also
    // keeps count - 1 from wrapping below zero.
    const size_t need = a.count == 0 ? 0 : start + stride * (a.count - 1) + static_cast<size_t>(components * size);
    if (need > data.size() || need > view.byteOffset + view.byteLength + stride)
        return error = "an accessor reaches past its buffer", false;
    out.resize(a.count * components);
    for (size_t i = 0; i < a.count; ++i)
        for (int c = 0; c < components; ++c) {
            const unsigned char* p = data.data() + start + i * stride + c * size;
            float v = 0;
            switch (a.componentType) {
                // Copied with memcpy because the stride and offsets come from the document, so the
                // address may not be aligned for the type.
                case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&v, p, 4); break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: v = *p / 255.0f; break;
                // Signed integers have one more negative step than positive ones: -128 / 127 is
                // about -1.008, so the result is clamped to -1. The 16-bit case does the same for
                // -32768.
                case TINYGLTF_COMPONENT_TYPE_BYTE: v = std::max(static_cast<signed char>(*p) / 127.0f, -1.0f); break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    unsigned short s;
                    std::memcpy(&s, p, 2);
                    v = s / 65535.0f;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_SHORT: {
                    short s;
                    std::memcpy(&s, p, 2);
                    v = std::max(s / 32767.0f, -1.0f);
                    break;
                }
                default: return error = "an accessor has an unsupported component type", false;
            }
            out[i * components + c] = v;
        }
    return true;
}

// Node paths from the root nodes down: "Root/Child".
std::vector<std::string> NodePaths(const tinygltf::Model& model) {
    // glTF stores only child lists, so the parent links are built first; -1 marks a root. Child
    // indices outside the node list are skipped.
    std::vector<int> parent(model.nodes.size(), -1);
    for (size_t i = 0; i < model.nodes.size(); ++i)
        for (int child : model.nodes[i].children)
            if (child >= 0 && child < static_cast<int>(model.nodes.size())) parent[child] = static_cast<int>(i);
    std::vector<std::string> paths(model.nodes.size());
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        std::string path;
        int depth = 0;
        // Walks from the node up to its root, putting each parent's name in front: "Leg", then
        // "Hip/Leg", then "Armature/Hip/Leg". The depth limit ends the walk if the document's
        // child lists form a cycle.
        for (int n = static_cast<int>(i); n >= 0 && depth < 1000; n = parent[n], ++depth) {
            const std::string nodeName = model.nodes[n].name.empty() ? "node" + std::to_string(n) : model.nodes[n].name;
            path = path.empty() ? nodeName : nodeName + "/" + path;
        }
        paths[i] = path;
    }
    return paths;
}

// Looks up a morph target's name in the mesh's extras. A missing list, a list that is too short or
// an entry that is not a string falls back to the index, so target 2 becomes "shape2".
std::string TargetName(const tinygltf::Model& model, const tinygltf::Node& node, size_t target) {
    if (node.mesh >= 0 && node.mesh < static_cast<int>(model.meshes.size())) {
        const tinygltf::Value& names = model.meshes[node.mesh].extras.Get("targetNames");
        if (names.IsArray() && target < names.ArrayLen() && names.Get(static_cast<int>(target)).IsString())
            return names.Get(static_cast<int>(target)).Get<std::string>();
    }
    return "shape" + std::to_string(target);
}

// Splits one channel's outputs (values, or in-tangent/value/out-tangent triples)
// into tracks of `width` values each, `count` tracks side by side (morph weights).
void FillTracks(std::vector<AnimationTrack>& tracks, const std::vector<float>& times, const std::vector<float>& values,
                int width, bool cubic) {
    const size_t count = tracks.size();
    // Outputs are laid out key by key, then by part (in-tangent, value, out-tangent), then by
    // track. For two cubic tracks of width 1, perKey is 6, and the value of track 1 at key 1 is at
    // 1 * 6 + 1 * 2 + 1 = 9. The caller must have checked the size of values, since nothing is
    // checked here.
    const size_t perKey = count * width * (cubic ? 3 : 1);
    for (size_t k = 0; k < times.size(); ++k)
        for (size_t t = 0; t < count; ++t) {
            auto at = [&](size_t part) {
                Vector4 v(0);
                for (int c = 0; c < width; ++c) v[c] = values[k * perKey + part * count * width + t * width + c];
                return v;
            };
            tracks[t].times.push_back(times[k]);
            if (cubic) {
                tracks[t].inTangents.push_back(at(0));
                tracks[t].values.push_back(at(1));
                tracks[t].outTangents.push_back(at(2));
            } else {
                tracks[t].values.push_back(at(0));
            }
        }
}

// glTF is right-handed; the engine (and the model reader) mirror x.
void MirrorX(AnimationTrack& track) {
    // Mirroring x negates a position's x and a rotation's y and z, and leaves scale as it is.
    // Tangents take the same sign changes as the values, or cubic curves would bend the wrong way
    // between keys. For step and linear tracks the tangent lists are empty.
    auto mirror = [&](Vector4& v) {
        if (track.property == "localPosition") v.x = -v.x;
        if (track.property == "localRotation") v.y = -v.y, v.z = -v.z;
    };
    for (auto* list : {&track.values, &track.inTangents, &track.outTangents})
        for (Vector4& v : *list) mirror(v);
}

// Appends one channel's tracks to the clip. Returning true covers both a channel that was read and
// one that is skipped; false means error is set.
bool ReadChannel(const tinygltf::Model& model, const tinygltf::Animation& anim, const tinygltf::AnimationChannel& ch,
                 const std::vector<std::string>& paths, AnimationClip& clip, std::string& error) {
    if (ch.target_node < 0 || ch.target_node >= static_cast<int>(model.nodes.size())) return true;  // no node: ignored
    if (ch.sampler < 0 || ch.sampler >= static_cast<int>(anim.samplers.size())) return error = "a channel has no sampler", false;
    const tinygltf::AnimationSampler& sampler = anim.samplers[ch.sampler];
    std::vector<float> times, values;
    int timeWidth = 0, valueWidth = 0;
    if (!ReadFloats(model, sampler.input, times, timeWidth, error) || !ReadFloats(model, sampler.output, values, valueWidth, error))
        return false;
    // Equal neighbouring times pass this check; only a time lower than the one before it is
    // refused.
    if (!std::is_sorted(times.begin(), times.end())) return error = "key times are not in order", false;
    const bool cubic = sampler.interpolation == "CUBICSPLINE";
    // Any interpolation name other than CUBICSPLINE and STEP is treated as linear.
    const Interpolation mode = cubic ? Interpolation::CubicSpline
                               : sampler.interpolation == "STEP" ? Interpolation::Step
                                                                 : Interpolation::Linear;
    const tinygltf::Node& node = model.nodes[ch.target_node];
    std::vector<AnimationTrack> tracks;
    int width = 0;
    if (ch.target_path == "translation" || ch.target_path == "scale" || ch.target_path == "rotation") {
        width = ch.target_path == "rotation" ? 4 : 3;
        AnimationTrack t;
        t.property = ch.target_path == "translation" ? "localPosition" : ch.target_path == "scale" ? "localScale" : "localRotation";
        tracks.push_back(t);
    } else if (ch.target_path == "weights") {
        width = 1;
        // The number of morph targets is derived from the data: 24 cubic outputs over 4 keys give
        // 24 / 4 / 3 = 2 tracks. A remainder lost in these divisions is caught by the size check
        // below, as 25 outputs would also give 2 tracks but need 24.
        const size_t perKey = times.empty() ? 0 : values.size() / times.size() / (cubic ? 3 : 1);
        for (size_t i = 0; i < perKey; ++i) {
            AnimationTrack t;
            t.property = "blendShape." + TargetName(model, node, i);
            tracks.push_back(t);
        }
    } else {
        return true;  // pointer or unknown targets are not animated here
    }
    if (tracks.empty() || times.empty()) return true;
    // FillTracks indexes values without bounds checks, so this exact match is what keeps it inside
    // the array. A rotation with 5 linear keys needs 5 * 1 * 4 = 20 floats, or 60 when cubic.
    if (values.size() != times.size() * tracks.size() * width * (cubic ? 3 : 1))
        return error = "a channel's outputs do not match its key times", false;
    for (auto& t : tracks) {
        t.path = paths[ch.target_node];
        t.channels = width;
        t.interpolation = mode;
    }
    FillTracks(tracks, times, values, width, cubic);
    // Morph weights are 0..1 in glTF and 0..100 as blend-shape weights.
    if (width == 1)
        for (auto& t : tracks) {
            // Width 1 occurs only for morph weights. Their tangents are scaled with the values so
            // that the curve keeps its shape; a weight of 0.25 becomes 25.
            for (auto& v : t.values) v *= 100.0f;
            for (auto& v : t.inTangents) v *= 100.0f;
            for (auto& v : t.outTangents) v *= 100.0f;
        }
    if (width == 3 || width == 4)
        for (auto& t : tracks) MirrorX(t);
    // Tracks join the clip only after every check and conversion, so a failing channel adds none.
    for (auto& t : tracks) clip.tracks.push_back(std::move(t));
    return true;
}

// Builds the node paths once and shares them between all animations. An unnamed animation is
// called after its index, such as "Animation0", and that name also appears in error messages.
Result<Clips> ToClips(const tinygltf::Model& model, const std::string& name) {
    const std::vector<std::string> paths = NodePaths(model);
    Clips clips;
    for (size_t i = 0; i < model.animations.size(); ++i) {
        const tinygltf::Animation& anim = model.animations[i];
        auto clip = std::make_shared<AnimationClip>();
        clip->name = anim.name.empty() ? "Animation" + std::to_string(i) : anim.name;
        for (const auto& ch : anim.channels) {
            std::string error;
            if (!ReadChannel(model, anim, ch, paths, *clip, error))
                return Result<Clips>::Fail("glTF '" + name + "', animation '" + clip->name + "': " + error);
        }
        // Must follow the channel loop, because the duration is taken from the clip once its
        // tracks are in place.
        clip->length = clip->Duration();
        clips.push_back(std::move(clip));
    }
    return Result<Clips>::Ok(std::move(clips));
}

// Shared end of the three entry points. The model is converted only when parsing succeeded, and a
// parser that failed without a message still gives readable text.
Result<Clips> Finish(bool ok, const tinygltf::Model& model, const std::string& error, const std::string& name) {
    if (!ok) return Result<Clips>::Fail("glTF '" + name + "' could not be read: " + (error.empty() ? "unknown error" : error));
    return ToClips(model, name);
}

}  // namespace

Result<Clips> GltfAnimationLoader::Load(const std::string& path) {
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(&KeepImageUndecoded, nullptr);
    tinygltf::Model model;
    std::string error, warning;
    // The reader is chosen by the file ending, not by content. The length test comes first because
    // size() - 4 would wrap for shorter paths.
    const bool binary = path.size() >= 4 && path.compare(path.size() - 4, 4, ".glb") == 0;
    const bool ok = binary ? loader.LoadBinaryFromFile(&model, &error, &warning, path)
                           : loader.LoadASCIIFromFile(&model, &error, &warning, path);
    return Finish(ok, model, error, path);
}

// The name serves only to label error messages.
Result<Clips> GltfAnimationLoader::LoadBinary(const std::vector<unsigned char>& bytes, const std::string& name) {
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(&KeepImageUndecoded, nullptr);
    tinygltf::Model model;
    std::string error, warning;
    const bool ok = loader.LoadBinaryFromMemory(&model, &error, &warning, bytes.data(), static_cast<unsigned>(bytes.size()));
    return Finish(ok, model, error, name);
}

Result<Clips> GltfAnimationLoader::FromMemory(const GltfInput& input) {
    // The input is const, so image decoding is switched off on a copy and the caller's setting
    // stays as it was.
    GltfInput undecoded = input;
    undecoded.decodeImages = false;
    tinygltf::Model model;
    std::string error;
    const bool ok = ReadGltf(undecoded, model, error);
    return Finish(ok, model, error, input.name);
}

}  // namespace engine
