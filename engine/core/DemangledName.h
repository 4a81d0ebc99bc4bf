#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Reads C++ names as the demangler writes them, such as
//   "void game::Board::Fill<int>(std::vector<int> const&, int) const [clone .cold]",
// into the parts a stack trace shows. Brackets of every kind, operator names
// ("operator()", "operator<<"), lambdas ("{lambda()#1}") and
// "(anonymous namespace)" are taken whole. Symbol names need not be
// well-formed: anything unexpected leaves the text where it falls, never throws
// beyond std::bad_alloc.
class DemangledName {
public:
    struct Function {
        // The enclosing class or namespace, its last component only and
        // without template arguments ("Board"); empty at global scope.
        std::string type;
        // Without template arguments ("Fill"); operators keep their symbol.
        std::string method;
        // Parameter types as written ("std::vector<int> const&"); "(void)" is none.
        std::vector<std::string> parameters;
    };

    // The readable form of a mangled name; the name itself when it is not one.
    static std::string Demangle(const char* mangled);

    static Function ParseFunction(std::string_view demangled);

    // The last component of a qualified type name, with its template
    // arguments: "std::out_of_range" gives "out_of_range".
    static std::string ShortTypeName(std::string_view qualified);
};

}  // namespace engine
