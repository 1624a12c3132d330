#pragma once
// The names of a parsed JSON answer and of a value inside it, for the headers that only declare what
// reads one. simdjson's header is large, and brings every vector intrinsic of the compiler with it:
// only the sources that walk a document include it (through JsonDocument.h or JsonRecord.h), so the
// many units that only see a model's or a client's declarations compile without it.

namespace simdjson::dom {
class element;
}

namespace pelko::aws {

// A value inside a JsonDocument: an object, array, string, number, true, false or null.
using JsonValue = simdjson::dom::element;

class JsonDocument;

}  // namespace pelko::aws
