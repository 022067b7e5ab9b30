// Program: the entry of relatorios. Reads the options, points the database
// alias at the chosen central, then runs the start-up of the main window and
// the message loop until it closes.
//
//   relatorios [--database PATH | --demo]
//     --database PATH  an embedded central database file (SQLite)
//     --demo           the demo central database of this user, created on
//                      first use
//     (neither: the alias dbCentral, through DBCENTRAL or the ODBC data
//      source of that name)
//   relatorios --help | --version
//
// Exit status: 0 when the program ends normally, also when the start-up ends
// it (cancelled login, refused operator, No to a start-up question); 2 for
// bad options; 3 when the demo database cannot be created.
#pragma once

namespace rel::app {

int runProgram(int argc, char** argv);

} // namespace rel::app
