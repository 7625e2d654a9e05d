#pragma once
// Files written whole: the content goes to a new temporary file in the target's folder
// first and only a complete file takes the final name, so a failed write never leaves a
// partial file behind nor damages the file it was meant to replace.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace kelvra {

// A complete temporary file beside a target: created exclusively under a random name
// (never following a link), written, synced and closed. Removed again unless committed.
class StagedFile {
public:
    // `target` names the folder and the stem of the temporary name. Failures are the
    // system errors of creating or writing the file.
    StagedFile(const std::filesystem::path& target, std::string_view content, mode_t mode);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    const std::filesystem::path& path() const { return temp_; }

    // Renames the file over `target`, replacing what was there.
    void commit_replacing(const std::filesystem::path& target);
    // Gives the file the name `target` unless that name exists; false when it does.
    bool commit_if_free(const std::filesystem::path& target);

private:
    std::filesystem::path temp_;
    bool committed_ = false;
};

// Where a write to a path lands once its links are followed (each one, to its target,
// even a target that does not exist yet). A name of the program's own open descriptor
// (/dev/stdout, /dev/fd/N, /proc/self/fd/N) is that descriptor, whatever file it holds:
// following it to the file would replace the file the shell opened.
struct WriteTarget {
    enum class Kind { Missing, Regular, Descriptor, Other };
    Kind kind = Kind::Missing;
    std::filesystem::path path;  // the name after the links
    int descriptor = -1;         // Descriptor: its number
    mode_t mode = 0;             // Regular: its permission bits
    std::vector<std::filesystem::path> links;  // each link followed on the way, in order
};
// Failures are the system errors (a loop of links: ELOOP).
WriteTarget resolve_write_target(const std::filesystem::path& path);

// Whether a write to `path` lands in the file open as `descriptor`: a name of that
// descriptor (/dev/stdout, /dev/fd/N, a link to one) or the very file it holds. False when
// either cannot be looked at.
bool lands_in_descriptor(const std::filesystem::path& path, int descriptor);

// Writes the content to `path`, creating the file or replacing an existing one whole (its
// permission bits kept); through a link, the link's target is the file written and the
// link stays. Anything that is not a regular file (a pipe, a terminal, a descriptor named
// as /dev/stdout) is written to directly. Failures are the system errors.
void write_file_replacing(const std::filesystem::path& path, std::string_view content);

// Saves the content in `folder` under `file_name`, or under the first free numbered
// variant ("a.eff", "a-1.eff" ... "a-100.eff"); an existing file is never replaced.
// Returns the folder joined with the name taken. `file_name` must be a plain name (not
// empty, no "/", not "." or ".."). Fails with "{name} and 100 numbered variants already
// exist in {folder}; use --output" when all are taken, and under "creating {path}" when
// the file cannot be made.
std::filesystem::path free_output_path(const std::filesystem::path& folder, std::string_view file_name,
                                       std::string_view content);

// Where `package download` puts a file: without `output` a free name in the current
// folder; in `output` when it is an existing folder or ends with "/" (made as needed,
// failing under "creating {}"); else the file `output` itself, replaced whole (failing
// under "writing {}"). Returns the path written, as shown to the user.
std::string save_downloaded_file(const std::optional<std::string>& output, std::string_view file_name,
                                 std::string_view content);

// The name split for numbering: the stem up to the last ".", the extension from it; a
// name whose only "." is its first character has no extension.
struct NameParts {
    std::string_view stem;
    std::string_view extension;
};
NameParts split_file_name(std::string_view file_name);

}  // namespace kelvra
