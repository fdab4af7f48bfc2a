#include "engine/data/data_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <nlohmann/json.hpp>

namespace wf {

using json = nlohmann::json;

namespace {

struct FileCloser {
  int fd;
  ~FileCloser() { ::close(fd); }
};

std::string where(const std::string& text, size_t offset) {
  offset = std::min(offset, text.size());
  size_t line = 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n'));
  size_t lastNl = offset == 0 ? std::string::npos : text.rfind('\n', offset - 1);
  size_t col = lastNl == std::string::npos ? offset + 1 : offset - lastNl;
  return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

// Where nesting first goes past the limit: JSON text (with comments) is walked outside
// strings and comments.
size_t tooDeepAt(const std::string& text) {
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      size_t end = text.find("*/", i + 2);
      i = end == std::string::npos ? text.size() : end + 1;
    } else if ((c == '[' || c == '{') && ++depth > kMaxJsonDepth) {
      return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string::npos;
}

// Builds the document from the parser's events, as the library's own builder does, but
// stops at the nesting limit and keeps the first error with its byte position.
class DocumentBuilder {
 public:
  explicit DocumentBuilder(json& root) : root_(root) {}

  bool null() { return put(nullptr); }
  bool boolean(bool v) { return put(v); }
  bool number_integer(json::number_integer_t v) { return put(v); }
  bool number_unsigned(json::number_unsigned_t v) { return put(v); }
  bool number_float(json::number_float_t v, const json::string_t&) { return put(v); }
  bool string(json::string_t& v) { return put(std::move(v)); }
  bool binary(json::binary_t& v) { return put(json::binary(std::move(v))); }
  bool start_object(std::size_t) { return open(json::object()); }
  bool start_array(std::size_t) { return open(json::array()); }
  bool key(json::string_t& k) {
    slot_ = &(*open_.back())[k];
    return true;
  }
  bool end_object() { return close(); }
  bool end_array() { return close(); }
  bool parse_error(std::size_t position, const std::string&, const json::exception& e) {
    errorAt = position;
    error = e.what();
    errorId = e.id;
    return false;
  }

  bool tooDeep = false;
  size_t errorAt = 0;
  std::string error;
  int errorId = 0;

 private:
  bool put(json v) {
    place(std::move(v));
    return true;
  }
  json* place(json v) {
    if (open_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    json& parent = *open_.back();
    if (parent.is_array()) {
      parent.push_back(std::move(v));
      return &parent.back();
    }
    *slot_ = std::move(v);
    return slot_;
  }
  bool open(json container) {
    if (open_.size() >= static_cast<size_t>(kMaxJsonDepth)) {
      tooDeep = true;
      return false;
    }
    open_.push_back(place(std::move(container)));
    return true;
  }
  bool close() {
    open_.pop_back();
    return true;
  }

  json& root_;
  std::vector<json*> open_;  // the arrays and objects being filled, innermost last
  json* slot_ = nullptr;     // the value of the key just read
};

}  // namespace

std::string readDataFile(const std::filesystem::path& file) {
  // Opened without blocking (a pipe would wait for a writer), then checked on the open file,
  // so what is read is what was checked.
  int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) throw DataError{file.string() + ": cannot be read (" + std::strerror(errno) + ")"};
  FileCloser closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) throw DataError{file.string() + ": cannot be read (" + std::strerror(errno) + ")"};
  if (!S_ISREG(st.st_mode)) throw DataError{file.string() + ": not a regular file"};
  auto tooLarge = [&] {
    return DataError{file.string() + ": larger than the " + std::to_string(kMaxDataFileBytes >> 20) +
                     " MB a data file may have"};
  };
  if (static_cast<unsigned long long>(st.st_size) > kMaxDataFileBytes) throw tooLarge();
  std::string text;
  text.resize(static_cast<size_t>(st.st_size) + 1);
  size_t got = 0;
  for (;;) {
    if (got == text.size()) {
      // The file grew since it was looked at: read on, up to the cap.
      if (text.size() > kMaxDataFileBytes) throw tooLarge();
      text.resize(std::min(text.size() * 2, kMaxDataFileBytes + 1));
    }
    ssize_t n = ::read(fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw DataError{file.string() + ": cannot be read (" + std::strerror(errno) + ")"};
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  text.resize(got);
  return text;
}

json parseDataJson(const std::string& label, const std::string& text) {
  // A document nested too deep stops at the limit, before anything recursive (building,
  // printing, destroying) meets it.
  json doc;
  DocumentBuilder builder(doc);
  if (json::sax_parse(text, &builder, json::input_format_t::json, /*strict=*/true, /*ignore_comments=*/true))
    return doc;
  if (builder.tooDeep) {
    size_t at = tooDeepAt(text);
    throw DataError{label + ": " + (at == std::string::npos ? "" : where(text, at) + ": ") + "nested more than " +
                    std::to_string(kMaxJsonDepth) + " levels deep"};
  }
  std::string place = where(text, builder.errorAt > 0 ? builder.errorAt - 1 : 0);
  if (builder.errorId == 406) {
    // A number beyond double range (1e400): the only range the parser checks.
    size_t quote = builder.error.find('\'');
    std::string token =
        quote == std::string::npos ? "" : builder.error.substr(quote + 1, builder.error.rfind('\'') - quote - 1);
    size_t start = builder.errorAt >= token.size() ? builder.errorAt - token.size() : 0;
    throw DataError{label + ": " + where(text, start) + ": the number " + token + " is too large"};
  }
  size_t colon = builder.error.find(": ");
  throw DataError{label + ": " + place + ": not valid JSON (" +
                  (colon == std::string::npos ? builder.error : builder.error.substr(colon + 2)) + ")"};
}

json readJsonFile(const std::filesystem::path& file) { return parseDataJson(file.string(), readDataFile(file)); }

}  // namespace wf
