// Bare statement text: statements from each ":20:" line, up to a "-" line or the next ":20:".
#pragma once

#include <testkit/CorpusMessages.h>

namespace testkit::corpus {

// Appends each statement of the text to file; lines outside every statement are counted as
// dropped. A statement without its balances is a fragment and stays unwrapped.
void splitStatementText(std::string_view text, CorpusFile& file);

} // namespace testkit::corpus
