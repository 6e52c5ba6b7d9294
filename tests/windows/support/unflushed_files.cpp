// Which files a power cut would bring back full of zero bytes, read off strace's record of a start.
#include "unflushed_files.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

// A C string as strace prints it, between its quotes, starting at `text[at]` (the opening quote); its
// bytes, and `at` moved past the closing quote.
std::string QuotedString(std::string_view text, size_t& at) {
  std::string bytes;
  for (++at; at < text.size() && text[at] != '"'; ++at) {
    char c = text[at];
    if (c != '\\' || at + 1 >= text.size()) {
      bytes += c;
      continue;
    }
    char escaped = text[++at];
    if (escaped == 'x' && at + 2 < text.size()) {
      bytes += static_cast<char>(std::stoi(std::string(text.substr(at + 1, 2)), nullptr, 16));
      at += 2;
    } else if (escaped >= '0' && escaped <= '7') {
      int value = 0, digits = 0;
      for (; digits < 3 && at < text.size() && text[at] >= '0' && text[at] <= '7'; ++digits, ++at) {
        value = value * 8 + (text[at] - '0');
      }
      --at;
      bytes += static_cast<char>(value);
    } else {
      const std::string_view from = "ntrvf", to = "\n\t\r\v\f";
      size_t which = from.find(escaped);
      bytes += which == std::string_view::npos ? escaped : to[which];
    }
  }
  ++at;
  return bytes;
}

// The path of the open file an argument names, as -y prints it: "7</tmp/x/Fog.dll>".
std::string DescriptorPath(std::string_view argument) {
  size_t open = argument.find('<'), close = argument.find('>', open);
  if (open == std::string_view::npos || close == std::string_view::npos) return "";
  return std::string(argument.substr(open + 1, close - open - 1));
}

// One system call: its name, its arguments' text, the quoted strings among them, and its result's text.
struct Call {
  std::string name, arguments, result;
  std::vector<std::string> strings;
  bool Failed() const { return result.compare(0, 2, "-1") == 0; }
  bool CutShort() const { return result.empty(); }
};

Call Parse(std::string_view text) {
  Call call;
  size_t open = text.find('(');
  if (open == std::string_view::npos) return call;
  call.name = std::string(text.substr(0, open));
  size_t end = text.rfind(") = ");
  std::string_view arguments =
      text.substr(open + 1, end == std::string_view::npos ? std::string_view::npos : end - open - 1);
  call.arguments = std::string(arguments);
  if (end != std::string_view::npos) call.result = std::string(text.substr(end + 4));
  for (size_t at = 0; at < arguments.size();) {
    if (arguments[at] == '"') {
      call.strings.push_back(QuotedString(arguments, at));
    } else {
      ++at;
    }
  }
  return call;
}

}  // namespace

std::string InTimeOrder(const std::vector<std::string_view>& records) {
  struct Line {
    double time;
    size_t record, index;
    std::string text;
  };
  std::vector<Line> lines;
  for (size_t record = 0; record < records.size(); ++record) {
    std::string_view text = records[record];
    double last = 0;
    for (size_t start = 0, index = 0; start < text.size(); ++index) {
      size_t stop = text.find('\n', start);
      std::string_view line =
          text.substr(start, stop == std::string_view::npos ? std::string_view::npos : stop - start);
      start = stop == std::string_view::npos ? text.size() : stop + 1;
      // "PID  SECONDS.MICROSECONDS CALL": the process, the time, the call; a line cut short by the end of
      // a record that is still being written is left out.
      size_t process_end = line.find(' ');
      size_t time_start = line.find_first_not_of(' ', process_end);
      size_t time_end = line.find(' ', time_start);
      if (process_end == std::string_view::npos || time_end == std::string_view::npos ||
          stop == std::string_view::npos) {
        continue;
      }
      std::string time(line.substr(time_start, time_end - time_start));
      if (time.find_first_not_of("0123456789.") != std::string::npos) continue;
      last = std::stod(time);
      lines.push_back({last, record, index,
                       std::string(line.substr(0, process_end)) + " " + std::string(line.substr(time_end + 1))});
    }
  }
  std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) { return a.time < b.time; });
  std::string merged;
  for (const Line& line : lines) merged += line.text + "\n";
  return merged;
}

std::vector<std::string> UnflushedFiles(std::string_view trace, std::string_view anchor, bool flushes_count) {
  // The part of `path` after the anchor; empty for a path outside it.
  auto under = [&](const std::string& path) {
    size_t at = path.find(anchor);
    return at == std::string::npos ? std::string() : path.substr(at + anchor.size());
  };
  std::set<std::string> unflushed;
  std::map<std::string, std::string> pending;  // by process: a call cut into two lines by another's
  for (size_t start = 0; start < trace.size();) {
    size_t stop = trace.find('\n', start);
    std::string_view line = trace.substr(start, stop == std::string_view::npos ? std::string_view::npos : stop - start);
    start = stop == std::string_view::npos ? trace.size() : stop + 1;

    size_t blank = line.find(' ');
    if (blank == std::string_view::npos) continue;
    std::string process(line.substr(0, blank));
    std::string text(line.substr(blank + 1));
    const std::string unfinished = " <unfinished ...>";
    if (text.size() > unfinished.size() &&
        text.compare(text.size() - unfinished.size(), unfinished.size(), unfinished) == 0) {
      pending[process] = text.substr(0, text.size() - unfinished.size());
      continue;
    }
    if (text.compare(0, 5, "<... ") == 0) {
      size_t resumed = text.find("resumed>");
      if (resumed == std::string::npos || !pending.count(process)) continue;
      text = pending[process] + text.substr(resumed + 8);
      pending.erase(process);
    }
    Call call = Parse(text);
    if (call.Failed()) continue;
    const std::string& name = call.name;
    if (name == "write" || name == "pwrite64" || name == "writev" || name == "pwritev" || name == "pwritev2" ||
        name == "fallocate" || name == "ftruncate") {
      std::string file = under(DescriptorPath(call.arguments));
      if (file.empty()) continue;
      bool emptied = name == "ftruncate" && call.arguments.size() > 3 &&
                     call.arguments.compare(call.arguments.size() - 3, 3, ", 0") == 0;
      if (emptied) {
        unflushed.erase(file);
      } else {
        unflushed.insert(file);
      }
    } else if (name == "fsync" || name == "fdatasync") {
      if (flushes_count) unflushed.erase(under(DescriptorPath(call.arguments)));
    } else if ((name == "rename" || name == "renameat" || name == "renameat2") && call.strings.size() >= 2) {
      std::string from = under(call.strings[0]), to = under(call.strings[1]);
      bool carried = unflushed.erase(from) > 0;
      if (!to.empty()) {
        if (carried) {
          unflushed.insert(to);
        } else {
          unflushed.erase(to);
        }
      }
    } else if ((name == "unlink" || name == "unlinkat") && !call.strings.empty()) {
      unflushed.erase(under(call.strings[0]));
    } else if (name == "openat" && call.arguments.find("O_TRUNC") != std::string::npos) {
      unflushed.erase(under(DescriptorPath(call.result)));
    }
  }
  // A write the kill cut short may have reached the system: its data is as good as lost.
  for (const auto& [process, text] : pending) {
    Call call = Parse(text);
    if (call.name == "write" || call.name == "pwrite64" || call.name == "writev" || call.name == "pwritev") {
      std::string file = under(DescriptorPath(call.arguments));
      if (!file.empty()) unflushed.insert(file);
    }
  }
  return std::vector<std::string>(unflushed.begin(), unflushed.end());
}
