#include "tools/vxdata/readers/xml_reader.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <climits>
#include <exception>
#include <new>
#include <optional>

#include "tools/vxdata/readers/data_error.h"

namespace vx {
namespace {

// Fed to the parser a piece at a time, so that a failure stops it early.
constexpr std::size_t kChunkBytes = std::size_t{1} << 16;

// Network access off; no entity substitution, no DTD loading, no attribute defaults from a DTD
// and no huge-document relaxation of the parser's limits (none of those options is given).
// Errors go to the structured handler, never to standard error.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

std::string_view view(const xmlChar* text) {
  return text == nullptr ? std::string_view{}
                         : std::string_view(reinterpret_cast<const char*>(text));
}

std::string_view view(const xmlChar* begin, const xmlChar* end) {
  return {reinterpret_cast<const char*>(begin), static_cast<std::size_t>(end - begin)};
}

// The state of one parse, the user data of every callback. A callback never lets an exception
// into libxml2's C code: it keeps it, stops the parser, and readXml raises it afterwards.
struct Parse {
  Parse(XmlHandler& handler_, std::string_view source_) : handler(handler_), source(source_) {}
  XmlHandler& handler;
  std::string_view source;
  xmlParserCtxtPtr context = nullptr;
  // Per open element: whether its text is wanted, the element and its text so far.
  struct Open {
    XmlElement element;
    std::string name;
    std::string namespaceUri;
    bool wantsText = false;
    std::string text;
  };
  std::vector<Open> open;
  std::exception_ptr failure;
  std::optional<std::string> parserError;  // the first of libxml2's own
  int parserErrorLine = 0;

  int line() const { return context == nullptr ? 0 : xmlSAX2GetLineNumber(context); }

  void stop(std::exception_ptr e) {
    if (!failure) failure = std::move(e);
    xmlStopParser(context);
  }

  template <typename Body>
  void guarded(Body body) {
    if (failure) return;
    try {
      body();
    } catch (...) {
      stop(std::current_exception());
    }
  }
};

Parse& parseOf(void* userData) {
  return *static_cast<Parse*>(userData);
}

void startElement(void* userData, const xmlChar* localName, const xmlChar* /*prefix*/,
                  const xmlChar* uri, int /*namespaceCount*/, const xmlChar** /*namespaces*/,
                  int attributeCount, int /*defaultedCount*/, const xmlChar** attributes) {
  Parse& p = parseOf(userData);
  p.guarded([&] {
    if (static_cast<int>(p.open.size()) >= kMaxXmlDepth) {
      throwDataError(p.source, p.line(),
                     "nests elements more than " + std::to_string(kMaxXmlDepth) + " deep");
    }
    Parse::Open open;
    open.name = std::string(view(localName));
    open.namespaceUri = std::string(view(uri));
    std::vector<XmlAttribute>& list = open.element.attributes;
    // Five pointers per attribute: local name, prefix, namespace, value and the value's end.
    for (int i = 0; i < attributeCount; ++i) {
      const xmlChar** a = attributes + 5 * static_cast<std::ptrdiff_t>(i);
      list.push_back({view(a[0]), view(a[2]), view(a[3], a[4])});
    }
    open.element.depth = static_cast<int>(p.open.size()) + 1;
    open.element.line = p.line();
    p.open.push_back(std::move(open));
    Parse::Open& top = p.open.back();
    top.element.name = top.name;
    top.element.namespaceUri = top.namespaceUri;
    top.wantsText = p.handler.startElement(top.element);
    // The attribute values live only during this call.
    top.element.attributes.clear();
  });
}

void endElement(void* userData, const xmlChar* /*localName*/, const xmlChar* /*prefix*/,
                const xmlChar* /*uri*/) {
  Parse& p = parseOf(userData);
  p.guarded([&] {
    if (p.open.empty()) return;
    Parse::Open& top = p.open.back();
    // The string views of the element point into the entry: it stays until the call is done.
    top.element.name = top.name;
    top.element.namespaceUri = top.namespaceUri;
    p.handler.endElement(top.element, top.text);
    p.open.pop_back();
  });
}

void characters(void* userData, const xmlChar* text, int length) {
  Parse& p = parseOf(userData);
  p.guarded([&] {
    if (p.open.empty() || !p.open.back().wantsText) return;
    Parse::Open& top = p.open.back();
    if (top.text.size() + static_cast<std::size_t>(length) > kMaxXmlTextBytes) {
      throwDataError(p.source, top.element.line,
                     "<" + top.name + "> holds more than " + std::to_string(kMaxXmlTextBytes) +
                         " bytes of text");
    }
    top.text.append(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length));
  });
}

// A GPS document never has one; refusing it refuses every entity and DTD it could bring.
void internalSubset(void* userData, const xmlChar* /*name*/, const xmlChar* /*externalId*/,
                    const xmlChar* /*systemId*/) {
  Parse& p = parseOf(userData);
  p.guarded([&] {
    throwDataError(p.source, p.line(),
                   "has a document type declaration (<!DOCTYPE): such documents are not read, "
                   "so that no entity or DTD can come in with one");
  });
}

void structuredError(void* userData, xmlErrorPtr error) {
  Parse& p = parseOf(userData);
  if (error == nullptr || error->level == XML_ERR_WARNING || p.parserError) return;
  std::string message = error->message == nullptr ? "error" : error->message;
  while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
    message.pop_back();
  p.parserError = message;
  p.parserErrorLine = error->line;
}

// The line of the first start tag with more than kMaxXmlAttributes attributes, or 0. A scan
// of the bytes alone, in one pass: libxml2 compares each attribute of a tag with every one
// before it before any handler sees the tag. Inside a start tag every "=" outside a quoted
// value begins an attribute's value; comments, CDATA sections, processing instructions and
// declarations are passed over whole.
int lineOfTooManyAttributes(std::string_view text) {
  int line = 1;
  std::size_t i = 0;
  const auto skipPast = [&](std::string_view end) {
    const std::size_t found = text.find(end, i);
    const std::size_t stop = found == std::string_view::npos ? text.size() : found + end.size();
    line += static_cast<int>(std::count(text.begin() + static_cast<std::ptrdiff_t>(i),
                                        text.begin() + static_cast<std::ptrdiff_t>(stop), '\n'));
    i = stop;
  };
  while (i < text.size()) {
    const std::size_t open = text.find_first_of("<\n", i);
    if (open == std::string_view::npos) break;
    i = open + 1;
    if (text[open] == '\n') {
      ++line;
      continue;
    }
    const std::string_view rest = text.substr(i);
    if (rest.starts_with("!--")) {
      skipPast("-->");
    } else if (rest.starts_with("![CDATA[")) {
      skipPast("]]>");
    } else if (rest.starts_with("?")) {
      skipPast("?>");
    } else if (rest.starts_with("!") || rest.starts_with("/")) {
      skipPast(">");
    } else {
      const int tagLine = line;
      int attributes = 0;
      char quote = 0;
      for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') ++line;
        if (quote != 0) {
          if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
          quote = c;
        } else if (c == '=') {
          if (++attributes > kMaxXmlAttributes) return tagLine;
        } else if (c == '>') {
          ++i;
          break;
        }
      }
    }
  }
  return 0;
}

}  // namespace

void readXml(std::span<const std::uint8_t> document, std::string_view source, XmlHandler& handler) {
  // The push parser would call an empty document extra content.
  if (std::all_of(document.begin(), document.end(),
                  [](std::uint8_t b) { return b == ' ' || b == '\t' || b == '\r' || b == '\n'; })) {
    throwDataError(source, 0, "is empty: no XML document");
  }
  if (const int line = lineOfTooManyAttributes(
          {reinterpret_cast<const char*>(document.data()), document.size()});
      line != 0) {
    throwDataError(
        source, line,
        "has an element with more than " + std::to_string(kMaxXmlAttributes) + " attributes");
  }
  xmlInitParser();
  xmlSAXHandler sax{};
  sax.initialized = XML_SAX2_MAGIC;
  sax.startElementNs = startElement;
  sax.endElementNs = endElement;
  sax.characters = characters;
  sax.cdataBlock = characters;
  sax.internalSubset = internalSubset;
  sax.serror = structuredError;

  Parse parse(handler, source);
  const xmlParserCtxtPtr context =
      xmlCreatePushParserCtxt(&sax, &parse, nullptr, 0, std::string(source).c_str());
  if (context == nullptr) throw std::bad_alloc();
  parse.context = context;
  xmlCtxtUseOptions(context, kParseOptions);

  std::size_t offset = 0;
  do {
    const std::size_t n = std::min(kChunkBytes, document.size() - offset);
    const bool last = offset + n == document.size();
    xmlParseChunk(context, reinterpret_cast<const char*>(document.data() + offset),
                  static_cast<int>(n), last ? 1 : 0);
    offset += n;
  } while (offset < document.size() && !parse.failure && !parse.parserError &&
           context->instate != XML_PARSER_EOF);
  const bool wellFormed = context->wellFormed != 0;
  xmlFreeParserCtxt(context);

  if (parse.failure) std::rethrow_exception(parse.failure);
  if (parse.parserError || !wellFormed) {
    throwDataError(source, parse.parserErrorLine,
                   "is not well-formed XML: " + parse.parserError.value_or("it ends too soon"));
  }
}

}  // namespace vx
