/*
 * Mutates a zip archive through the files inside it, so that the result usually still opens as an
 * archive. MutateBundle unpacks the input into memory, changes one entry and packs everything
 * again, falling back to mutating the raw bytes when a step does not work out. The choices made
 * here come from one generator seeded by the caller, so the same input and seed repeat them.
 */
#include "BundleMutator.h"

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <random>

namespace fuzz {

// All or nothing: one unreadable entry rejects the whole archive. The zip source borrows `data`,
// which must stay alive until zip_discard.
std::optional<std::vector<ArchiveFile>> ReadArchive(const std::uint8_t* data, std::size_t size) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(data, size, 0, &error);
    zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    zip_error_fini(&error);
    if (!zip) {
        // The archive takes over the source only when opening succeeds; before that it must be
        // freed here.
        if (source) zip_source_free(source);
        return std::nullopt;
    }
    std::vector<ArchiveFile> files;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_file_t* file = nullptr;
        // Checks the declared size before allocating for it: a 1000-byte input may declare at most
        // 64000 bytes per entry.
        if (zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) ||
            stat.size > size * 64 || !(file = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0))) {
            zip_discard(zip);
            return std::nullopt;
        }
        ArchiveFile entry{stat.name, std::vector<std::uint8_t>(static_cast<std::size_t>(stat.size))};
        const zip_int64_t read = zip_fread(file, entry.bytes.data(), entry.bytes.size());
        zip_fclose(file);
        if (read != static_cast<zip_int64_t>(entry.bytes.size())) {
            zip_discard(zip);
            return std::nullopt;
        }
        files.push_back(std::move(entry));
    }
    zip_discard(zip);  // frees the source too
    return files;
}

// Returns an empty vector on failure. The entries' bytes are borrowed and read only in zip_close,
// so `files` must not change before then.
std::vector<std::uint8_t> WriteArchive(const std::vector<ArchiveFile>& files) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(target);  // outlives the archive, which writes into it on close
    zip_t* zip = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    std::vector<std::uint8_t> out;
    if (!zip) {
        zip_source_free(target);
        return out;
    }
    for (const ArchiveFile& file : files) {
        zip_source_t* content = zip_source_buffer(zip, file.bytes.data(), file.bytes.size(), 0);
        // Overwriting means that when two entries share a name, the later one remains.
        const zip_int64_t index = content ? zip_file_add(zip, file.name.c_str(), content, ZIP_FL_OVERWRITE) : -1;
        if (index < 0) {
            if (content) zip_source_free(content);
            continue;
        }
        zip_set_file_compression(zip, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    if (zip_close(zip) != 0) {
        // A failed close leaves the archive open, so it still has to be discarded.
        zip_discard(zip);
    } else if (zip_source_open(target) == 0) {
        zip_source_seek(target, 0, SEEK_END);
        out.resize(static_cast<std::size_t>(std::max<zip_int64_t>(zip_source_tell(target), 0)));
        zip_source_seek(target, 0, SEEK_SET);
        if (zip_source_read(target, out.data(), out.size()) != static_cast<zip_int64_t>(out.size())) out.clear();
        zip_source_close(target);
    }
    zip_source_free(target);
    return out;
}

namespace {

// The index is where most of the bundle's structure lives: it is chosen half the time.
std::size_t PickFile(const std::vector<ArchiveFile>& files, std::minstd_rand& random) {
    // `files` must not be empty because of the modulo below. With the index among four files, it
    // is picked with 1/2 + 1/2 * 1/4 = 5/8.
    for (std::size_t i = 0; i < files.size(); ++i)
        if (files[i].name == "bundle.json" && random() % 2 == 0) return i;
    return random() % files.size();
}

void MutateFiles(std::vector<ArchiveFile>& files, std::minstd_rand& random, ByteMutator mutate) {
    if (files.empty()) return files.push_back({"bundle.json", {'{', '}'}});
    ArchiveFile& file = files[PickFile(files, random)];
    // Cases 0 to 2 take one draw in eight each; the other five go to the bytes.
    switch (random() % 8) {
        case 0:  // drop a file
            // `file` refers into the vector and is invalid after the erase.
            files.erase(files.begin() + static_cast<std::ptrdiff_t>(&file - files.data()));
            break;
        case 1: {  // a file's bytes under another file's name
            const ArchiveFile& other = files[random() % files.size()];
            file.bytes = other.bytes;
            break;
        }
        case 2: {  // a mutated name
            std::vector<std::uint8_t> name(file.name.begin(), file.name.end());
            name.resize(name.size() + 16);
            name.resize(mutate(name.data(), file.name.size(), name.size()));
            file.name.assign(name.begin(), name.end());
            if (file.name.empty()) file.name = "x";
            break;
        }
        default: {  // mutated bytes, growing by up to a quarter
            const std::size_t used = file.bytes.size();
            // 100 bytes get room for 141. The constant 16 lets an empty file grow too.
            file.bytes.resize(used + used / 4 + 16);
            file.bytes.resize(mutate(file.bytes.data(), used, file.bytes.size()));
            break;
        }
    }
}

}  // namespace

// Works in place: `data` must have room for maxSize bytes, and the return value is the new size.
// Changes are made on copies, so the fallback for an oversized archive still sees the original
// input.
std::size_t MutateBundle(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed, ByteMutator mutate) {
    std::minstd_rand random(seed);
    auto files = ReadArchive(data, size);
    if (!files || random() % 16 == 0) return mutate(data, size, maxSize);  // now and then the container itself
    MutateFiles(*files, random, mutate);
    const std::vector<std::uint8_t> archive = WriteArchive(*files);
    if (archive.empty() || archive.size() > maxSize) return mutate(data, size, maxSize);
    std::memcpy(data, archive.data(), archive.size());
    return archive.size();
}

}  // namespace fuzz
