// The rows of the sources' list.
#include "restore_rows.h"

#include "restore_messages.h"

// Builds the list's tab-separated rows by walking sources and files in step with the facts, so
// `facts` needs an entry for each source and, inside it, one for each file of the set. A source's
// label goes into its first row and later rows start with an empty column.
std::vector<GenerationRow> GenerationRows(const SaveSet& set, const SetFacts& facts) {
  std::vector<GenerationRow> rows;
  for (size_t s = 0; s < set.sources.size(); ++s) {
    const Source& source = set.sources[s];
    const std::vector<FileFacts>& files = facts[s];
    bool named = false;
    if (source.kind == SourceKind::kKeptFolder) {
      bool holds = false;
      for (const FileFacts& file : files) holds = holds || file.exists;
      if (!holds) continue;
      rows.push_back({SourceLabel(source) + ("\t\t\t\t" + source.folder), s});
      named = true;
    }
    for (size_t i = 0; i < set.files.size(); ++i) {
      const FileFacts& file = files[i];
      // File 0 of source 0 gets a row even when missing: date and size stay blank.
      if (!file.exists && !(s == kCurrentSource && i == 0)) continue;
      bool shows_file = file.exists && !file.is_folder;
      std::string text = named ? "" : SourceLabel(source);
      text += '\t';
      if (shows_file) text += DateTimeText(file.time);
      text += '\t';
      if (shows_file) text += SizeText(file.size);
      text += '\t';
      text += VerdictText(file.verdict);
      text += '\t';
      text += SourceFileName(source, set.files[i]);
      rows.push_back({text, s});
      named = true;
    }
  }
  return rows;
}
