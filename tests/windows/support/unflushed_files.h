// What a power cut takes: a file system that journals its creations, renames and deletions (NTFS, and
// ext4 as these tests run) brings them all back after a cut, but a file's data reaches the disk only when
// the system writes it out, or when the program has it written out (FlushFileBuffers): data written since
// then comes back as zero bytes. Which files that is, at the moment of a cut, the system calls of the
// programs and of Wine's server tell, as strace (-f -y) records them. Portable: no Windows in sight.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The lines of several records that strace (-ttt) kept of different processes, merged into one in the order
// of their times, each as "PID CALL" without its time. Lines of one record keep their order.
std::string InTimeOrder(const std::vector<std::string_view>& records);

// The files under the folder `anchor` names whose data written last has not been written out to the disk,
// as `trace` (the lines strace wrote, in order) tells: by their paths after `anchor`, with slashes, sorted.
// `anchor` is a part of the path that both Wine's server (which names a file through the prefix's drive
// links) and the resolved paths of open files hold, such as "/vhtest-12-1/Diablo II/". A write, an
// extension of the file and a write cut short by the kill count as data; a flush (fsync, fdatasync) that
// succeeded writes a file out, unless `flushes_count` is false (as for a build that never flushes); a
// rename carries its file's state to its new name; a deletion and an emptying (a truncation to 0 bytes,
// an open that truncates) leave nothing to lose. Calls that failed count for nothing.
std::vector<std::string> UnflushedFiles(std::string_view trace, std::string_view anchor, bool flushes_count = true);
