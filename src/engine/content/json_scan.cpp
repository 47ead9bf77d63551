#include "engine/content/json_scan.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace dv::engine::loader {

namespace {

// The well-formed UTF-8 sequences, as the library checks them: the lead bytes of each length
// and the range of the byte after the lead; the others are 0x80 to 0xBF.
struct Utf8Lead {
  unsigned char first, last, nextLow, nextHigh;
  int length;
};
constexpr Utf8Lead kUtf8Leads[] = {
    {0xC2, 0xDF, 0x80, 0xBF, 2}, {0xE0, 0xE0, 0xA0, 0xBF, 3}, {0xE1, 0xEC, 0x80, 0xBF, 3},
    {0xED, 0xED, 0x80, 0x9F, 3}, {0xEE, 0xEF, 0x80, 0xBF, 3}, {0xF0, 0xF0, 0x90, 0xBF, 4},
    {0xF1, 0xF3, 0x80, 0xBF, 4}, {0xF4, 0xF4, 0x80, 0x8F, 4},
};

// The longest whole number read exactly as a 64-bit integer; longer ones go to the library.
constexpr std::ptrdiff_t kMaxWholeDigits = 18;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Each reader returns false where the text leaves the common case; the caller then stops.
class Scanner {
 public:
  // `text` is followed by a NUL, where strtod stops at the latest.
  Scanner(std::string_view text, JsonBuilder& builder, int maxDepth)
      : p_(text.data()), end_(text.data() + text.size()), builder_(builder), maxDepth_(maxDepth) {}

  std::optional<Json> document() {
    Json root;
    skipSpace();
    if (!value(root, 0)) return std::nullopt;
    skipSpace();
    if (p_ != end_) return std::nullopt;
    return root;
  }

 private:
  // `depth`: the arrays and objects it is in.
  bool value(Json& out, int depth) {
    if (p_ == end_) return false;
    switch (*p_) {
      case '{':
        return object(out, depth);
      case '[':
        return array(out, depth);
      case '"': {
        std::string_view s;
        if (!string(s)) return false;
        out = Json::string(s);
        return true;
      }
      case 't':
        out = Json::boolean(true);
        return word("true");
      case 'f':
        out = Json::boolean(false);
        return word("false");
      case 'n':
        out = Json();
        return word("null");
      default:
        return number(out);
    }
  }

  bool array(Json& out, int depth) {
    if (depth >= maxDepth_) return false;
    ++p_;
    std::size_t mark = builder_.itemMark();
    skipSpace();
    if (p_ != end_ && *p_ == ']') {
      ++p_;
      out = builder_.closeArray(mark);
      return true;
    }
    for (;;) {
      Json item;
      if (!value(item, depth + 1)) return false;
      builder_.addItem(item);
      if (!separator(']')) return false;
      if (p_[-1] == ']') break;
    }
    out = builder_.closeArray(mark);
    return true;
  }

  bool object(Json& out, int depth) {
    if (depth >= maxDepth_) return false;
    ++p_;
    std::size_t mark = builder_.memberMark();
    skipSpace();
    if (p_ != end_ && *p_ == '}') {
      ++p_;
      out = *builder_.closeObject(mark);
      return true;
    }
    for (;;) {
      std::string_view key;
      if (p_ == end_ || *p_ != '"' || !string(key)) return false;
      skipSpace();
      if (p_ == end_ || *p_ != ':') return false;
      ++p_;
      skipSpace();
      Json member;
      if (!value(member, depth + 1)) return false;
      builder_.addMember(key, member);
      if (!separator('}')) return false;
      if (p_[-1] == '}') break;
    }
    std::optional<Json> closed = builder_.closeObject(mark);
    if (!closed) return false;
    out = *closed;
    return true;
  }

  // After an item or member: a comma and the next one's start, or the closing bracket.
  bool separator(char close) {
    skipSpace();
    if (p_ == end_ || (*p_ != ',' && *p_ != close)) return false;
    ++p_;
    if (p_[-1] == ',') skipSpace();
    return true;
  }

  bool string(std::string_view& out) {
    const char* start = ++p_;
    for (;;) {
      if (p_ == end_) return false;
      auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        out = {start, static_cast<std::size_t>(p_ - start)};
        ++p_;
        return true;
      }
      if (c == '\\') return escaped(start, out);
      if (!character()) return false;
    }
  }

  // The rest of a string with escapes, decoded into the arena.
  bool escaped(const char* start, std::string_view& out) {
    scratch_.assign(start, p_);
    for (;;) {
      if (p_ == end_) return false;
      if (*p_ == '"') {
        ++p_;
        out = builder_.arena().copy(scratch_);
        return true;
      }
      if (*p_ == '\\') {
        if (end_ - p_ < 2) return false;
        char e = unescape(p_[1]);
        if (!e) return false;
        scratch_ += e;
        p_ += 2;
        continue;
      }
      const char* from = p_;
      if (!character()) return false;
      scratch_.append(from, p_);
    }
  }

  static char unescape(char c) {
    switch (c) {
      case '"':
      case '\\':
      case '/':
        return c;
      case 'b':
        return '\b';
      case 'f':
        return '\f';
      case 'n':
        return '\n';
      case 'r':
        return '\r';
      case 't':
        return '\t';
      default:  // "\u" and the faults
        return 0;
    }
  }

  // One character of a string other than a quote or backslash: printable ASCII, or well-formed
  // UTF-8.
  bool character() {
    auto c = static_cast<unsigned char>(*p_);
    if (c < 0x80) {
      ++p_;
      return c >= 0x20;
    }
    for (const Utf8Lead& lead : kUtf8Leads) {
      if (c < lead.first || c > lead.last) continue;
      if (end_ - p_ < lead.length) return false;
      auto next = static_cast<unsigned char>(p_[1]);
      if (next < lead.nextLow || next > lead.nextHigh) return false;
      for (int i = 2; i < lead.length; ++i)
        if ((static_cast<unsigned char>(p_[i]) & 0xC0) != 0x80) return false;
      p_ += lead.length;
      return true;
    }
    return false;
  }

  bool number(Json& out) {
    const char* start = p_;
    bool negative = *p_ == '-';
    if (negative) ++p_;
    const char* digits = p_;
    if (p_ == end_ || !isDigit(*p_)) return false;
    if (*p_ == '0')
      ++p_;
    else
      skipDigits();
    const char* wholeEnd = p_;
    if (p_ != end_ && *p_ == '.' && !fraction()) return false;
    const char* fractionEnd = p_;
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E') && !exponent()) return false;
    if (p_ == wholeEnd) return whole(digits, negative, out);
    double d = 0;
    if (!exactDecimal(digits, wholeEnd, fractionEnd, d)) {
      // The library reads fractions with strtod too; the text is NUL-terminated.
      char* stop = nullptr;
      d = std::strtod(start, &stop);
      if (stop != p_ || !std::isfinite(d)) return false;
    } else if (negative) {
      d = -d;
    }
    out = Json::number(d);
    return true;
  }

  // As the library keeps it, a 64-bit integer, and as the loader reads it, that as a double.
  bool whole(const char* digits, bool negative, Json& out) {
    if (p_ - digits > kMaxWholeDigits) return false;
    std::uint64_t u = 0;
    for (const char* d = digits; d != p_; ++d) u = u * 10 + static_cast<std::uint64_t>(*d - '0');
    auto i = static_cast<std::int64_t>(u);
    out = Json::number(negative ? static_cast<double>(-i) : static_cast<double>(u));
    return true;
  }

  // The value of digits, a fraction and an exponent when a double holds the digits and the
  // power of ten exactly: one rounded division or product then gives what strtod gives.
  bool exactDecimal(const char* digits, const char* wholeEnd, const char* fractionEnd,
                    double& out) const {
    constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr std::ptrdiff_t kMaxDigits = 18;
    constexpr std::uint64_t kExactMantissa = std::uint64_t{1} << 53;
    constexpr int kMaxExponentDigits = 4;
    std::uint64_t mantissa = 0;
    std::ptrdiff_t count = 0;
    for (const char* d = digits; d != fractionEnd; ++d) {
      if (d == wholeEnd) continue;  // the point
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(*d - '0');
      if (++count > kMaxDigits) return false;
    }
    long exponent = 0;
    if (fractionEnd != p_) {
      const char* e = fractionEnd + 1;
      bool below = *e == '-';
      if (*e == '-' || *e == '+') ++e;
      if (p_ - e > kMaxExponentDigits) return false;
      for (; e != p_; ++e) exponent = exponent * 10 + (*e - '0');
      if (below) exponent = -exponent;
    }
    exponent -= fractionEnd > wholeEnd ? fractionEnd - wholeEnd - 1 : 0;
    constexpr long kMaxPower = static_cast<long>(std::size(kPowers)) - 1;
    if (mantissa > kExactMantissa || exponent < -kMaxPower || exponent > kMaxPower) return false;
    auto m = static_cast<double>(mantissa);
    out = exponent < 0 ? m / kPowers[-exponent] : m * kPowers[exponent];
    return true;
  }

  bool fraction() {
    ++p_;
    return skipDigits();
  }

  bool exponent() {
    ++p_;
    if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
    return skipDigits();
  }

  // False when there is not at least one.
  bool skipDigits() {
    const char* from = p_;
    while (p_ != end_ && isDigit(*p_)) ++p_;
    return p_ != from;
  }

  bool word(std::string_view w) {
    if (static_cast<std::size_t>(end_ - p_) < w.size() || std::memcmp(p_, w.data(), w.size()))
      return false;
    p_ += w.size();
    return true;
  }

  void skipSpace() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  const char* p_;
  const char* end_;
  JsonBuilder& builder_;
  int maxDepth_;
  std::string scratch_;
};

}  // namespace

std::optional<JsonDoc> scanJson(std::unique_ptr<BlockArena>& arena, std::string_view text,
                                int maxDepth) {
  // Fractions are read as the C locale writes them, as content does.
  if (std::localeconv()->decimal_point[0] != '.') return std::nullopt;
  JsonBuilder builder(*arena);
  std::optional<Json> root = Scanner(text, builder, maxDepth).document();
  if (!root) return std::nullopt;
  return JsonDoc(std::move(arena), *root);
}

}  // namespace dv::engine::loader
