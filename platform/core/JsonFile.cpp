/*
 * Parses JSON text into a document and turns each refusal into a JsonError with line and column.
 * parseJson feeds the text through TrackingIterator to BoundedDomParser, which records a Failure
 * and stops the parse; refuse then translates the byte offset. jsonExcerpt renders a value for
 * messages within limits on length and depth.
 */
#include "platform/core/JsonFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

namespace platform {

namespace {

using Json = nlohmann::json;

// Walks the text for the parser and leaves in `reached` how far the parser has read, so that a
// limit broken inside a parser event can be placed at a line and column.
struct TrackingIterator {
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  const char* at;
  const char** reached;

  reference operator*() const { return *at; }
  // The lexer advances as it takes a byte, so the shared pointer stands just after the last byte
  // read.
  TrackingIterator& operator++() {
    *reached = ++at;
    return *this;
  }
  TrackingIterator operator++(int) {
    TrackingIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const TrackingIterator& other) const { return at == other.at; }
};

// A message on one line of bounded length: control characters become '?'.
std::string oneLine(std::string_view text, std::size_t max = 200) {
  std::string out;
  // The cast keeps UTF-8 bytes from 0x80 up, which a signed char would make negative and so turn
  // into '?'.
  for (char c : text.substr(0, max)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
  if (text.size() > max) out += "...";
  return out;
}

struct Failure {
  std::size_t offset;  // byte of the text the problem is at
  std::string problem;
};

// Builds the document as nlohmann's own DOM parser does, refusing on the way any nesting deeper
// than the limit, before anything walks the value recursively.
class BoundedDomParser : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
  // sax_parse is instantiated for this type, so the methods below hide the base's without being
  // virtual. The false turns off the base's own exceptions.
  BoundedDomParser(Json& result, std::string_view text, const char* const& reached)
      : json_sax_dom_parser(result, false), text_(text), reached_(reached) {}

  // The depth is checked before the base adds the container; returning false ends the parse.
  bool start_object(std::size_t elements) { return enter() && json_sax_dom_parser::start_object(elements); }
  bool end_object() {
    --depth_;
    return json_sax_dom_parser::end_object();
  }
  bool start_array(std::size_t elements) { return enter() && json_sax_dom_parser::start_array(elements); }
  bool end_array() {
    --depth_;
    return json_sax_dom_parser::end_array();
  }

  // nlohmann reports syntax errors and numbers beyond a double here, after reading `position` bytes.
  template <class Exception>
  bool parse_error(std::size_t position, const std::string& token, const Exception& error) {
    // Error 406 is a number too large for a double. In [1e999] six bytes have been read when it
    // arrives; less the token's five, the offset is 1, where the number starts.
    if (error.id == 406) return outOfRange(position - std::min(position, token.size()), token);
    const std::string_view what = error.what();
    // Drops the library's prefix, which carries its own position, up to the first colon and space.
    const std::size_t detail = what.find(": ");
    // The offending byte is already counted in the position, hence one less.
    failure_ = Failure{position == 0 ? 0 : position - 1,
                       "malformed JSON: " +
                           std::string(detail == std::string_view::npos ? what : what.substr(detail + 2))};
    return false;
  }

  const std::optional<Failure>& failure() const { return failure_; }

private:
  bool enter() {
    if (++depth_ <= kJsonDepthLimit) return true;
    // The opening bracket is the last byte read, so the failure points at it.
    failure_ = Failure{readSoFar() - 1, fmt::format("too deeply nested (more than {} levels)", kJsonDepthLimit)};
    return false;
  }

  bool outOfRange(std::size_t offset, const std::string& token) {
    failure_ = Failure{offset, "number out of range: " + token};
    return false;
  }

  std::size_t readSoFar() const { return static_cast<std::size_t>(reached_ - text_.data()); }

  std::string_view text_;
  const char* const& reached_;
  int depth_ = 0;
  std::optional<Failure> failure_;
};

[[noreturn]] void refuse(std::string_view text, std::string_view name, const Failure& failure) {
  const std::size_t offset = std::min(failure.offset, text.size());
  const std::string_view before = text.substr(0, offset);
  const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  const std::size_t lineStart = before.rfind('\n');
  // Columns count bytes from 1. For offset 5 in a text whose only earlier newline is at byte 3,
  // the line is 2 and the column 5 - 3 = 2.
  const std::size_t column = lineStart == std::string_view::npos ? offset + 1 : offset - lineStart;
  throw JsonError(fmt::format("{}: line {}, column {}: {}", name, line, column, oneLine(failure.problem)));
}

void excerpt(const Json& value, std::string& out, std::size_t max, int depth) {
  if (!value.is_structured()) {
    // One character beyond max is kept so that oneLine sees the overrun and adds the dots. Invalid
    // UTF-8 is replaced, since dump would otherwise throw while an error is being reported.
    out += value.dump(-1, ' ', false, Json::error_handler_t::replace).substr(0, max + 1);
    return;
  }
  const bool object = value.is_object();
  out += object ? '{' : '[';
  constexpr int kShownLevels = 4;
  // [[[[[1]]]]] comes out as [[[[[...]]]]]: the container at depth 4 is not opened, which bounds
  // the recursion.
  if (depth >= kShownLevels && !value.empty()) out += "...";
  for (auto it = value.begin(); depth < kShownLevels && it != value.end() && out.size() <= max; ++it) {
    if (it != value.begin()) out += ',';
    if (object) out += Json(it.key()).dump(-1, ' ', false, Json::error_handler_t::replace) + ':';
    excerpt(*it, out, max, depth + 1);
  }
  out += object ? '}' : ']';
}

}  // namespace

Json parseJson(std::string_view text, std::string_view name) {
  Json result;
  const char* reached = text.data();
  BoundedDomParser parser(result, text, reached);
  const TrackingIterator first{text.data(), &reached}, last{text.data() + text.size(), &reached};
  // The result can be ignored because each way to stop early leaves a failure in the parser.
  Json::sax_parse(first, last, &parser);
  if (parser.failure()) refuse(text, name, *parser.failure());
  return result;
}

Json readJsonFile(const std::filesystem::path& file, std::string_view name) {
  const std::string shown = name.empty() ? file.string() : std::string(name);
  std::ifstream in(file, std::ios::binary);
  std::string text;
  if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!in || in.bad()) throw JsonError(shown + ": cannot read the file");
  return parseJson(text, shown);
}

std::string jsonExcerpt(const Json& value, std::size_t max) {
  std::string out;
  excerpt(value, out, max, 0);
  return oneLine(out, max);
}

}  // namespace platform
