// Reading XML that comes from outside, through libxml2's streaming (SAX) parser, with nothing
// that could reach beyond the document: no document type declaration (so no entities of its
// own and no DTD to load), no network, no text beyond a bound, and libxml2's own limits on
// names and nesting. Any failure is a DataError that names the source and the line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

// The most text an element the handler reads may hold; a longer one refuses the document.
inline constexpr std::size_t kMaxXmlTextBytes = 65536;
// The most attributes (namespace declarations among them) one element may have: libxml2 looks
// for a repeated attribute by comparing each with every one before it, 13 s for 200,000.
inline constexpr int kMaxXmlAttributes = 256;
// The deepest elements may nest (libxml2's own bound, which its streaming parser leaves out).
inline constexpr int kMaxXmlDepth = 256;

struct XmlAttribute {
  std::string_view name;          // the local name
  std::string_view namespaceUri;  // empty for an attribute without a prefix
  std::string_view value;
};

struct XmlElement {
  std::string_view name;          // the local name
  std::string_view namespaceUri;  // empty when the element is in no namespace
  std::vector<XmlAttribute> attributes;
  int depth = 0;  // 1 for the root element
  int line = 0;
};

// What a document means is the handler's: it may raise a DataError from any call, which stops
// the parse and leaves through readXml.
class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  // True when the handler wants the text directly inside this element (given to endElement).
  virtual bool startElement(const XmlElement& element) = 0;
  // `text` is the element's own character data when startElement asked for it, else empty.
  virtual void endElement(const XmlElement& element, std::string_view text) = 0;
};

// Parses the whole document. A DataError for an empty document, one that is not well-formed
// XML, one with a document type declaration (<!DOCTYPE), elements nested deeper than
// kMaxXmlDepth, an element with more than kMaxXmlAttributes attributes (refused before the
// parser sees the document), or an element whose text the handler reads that is longer than
// kMaxXmlTextBytes.
void readXml(std::span<const std::uint8_t> document, std::string_view source, XmlHandler& handler);

}  // namespace vx
