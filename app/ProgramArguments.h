#pragma once

#include <string>
#include <vector>

namespace slivra {

// The program's arguments after its name, in UTF-8 as the table file paths are. On Windows they
// come from the wide command line: main's argv there is in the system's code page, which cannot
// hold every file name (a Chinese name on a system of another language); once a Qt application
// is made, without the options it took from them. Elsewhere argv as it is (after the
// application is made, what the application left of it).
//   ProgramArguments(3, {"slivra", "--report", "规格.tbl"}) -> {"--report", "规格.tbl"}
std::vector<std::string> ProgramArguments(int argc, char* argv[]);

}  // namespace slivra
