// Kestrel.exe's command line: at most one command, for the running Kestrel of this user or,
// with none running, for the one this start becomes; and the record that carries a command
// from one Kestrel to the other in WM_COPYDATA.
// No Windows header.
#ifndef KESTREL_COMMANDLINE_H
#define KESTREL_COMMANDLINE_H

#include <stddef.h>
#include <stdint.h>

#include "resources/CommandTable.h"

// A command is the number of its switch in resources/CommandTable.h (the order commands' and
// Exit's); the numbers run 1 to CMDLINE_COUNT - 1.
#define CMDLINE_SWITCH_COUNT(nCommand, nMenuId, nFlags, lpszTrace, Planner, key, sw) \
    +CMD_PICK(CMDLINE_SWITCH_COUNT_, sw)
#define CMDLINE_SWITCH_COUNT_CMD_SWITCH(nNumber, lpszName, lpszJapanese, lpszEnglish) 1
#define CMDLINE_SWITCH_COUNT_CMD_NO_SWITCH 0
#define CMDLINE_SWITCH_NUMBER(nNumber, lpszName, lpszJapanese, lpszEnglish) nNumber
enum CommandLineCommand
{
    CMDLINE_NONE = 0, // no argument: the start as ever
    CMDLINE_EXIT = KESTREL_EXIT_SWITCH(CMDLINE_SWITCH_NUMBER),
    CMDLINE_COUNT = 2 KESTREL_COMMANDS(CMDLINE_SWITCH_COUNT)
};
#undef CMDLINE_SWITCH_COUNT
#undef CMDLINE_SWITCH_COUNT_CMD_SWITCH
#undef CMDLINE_SWITCH_COUNT_CMD_NO_SWITCH
#undef CMDLINE_SWITCH_NUMBER

enum CommandLineResult
{
    CMDLINE_OK = 0,
    CMDLINE_UNKNOWN = 1,     // an argument that is no command: "/sort", "/sort:name", "file.txt"
    CMDLINE_TWO_COMMANDS = 2 // two different commands; one start carries one
};

// lpszLine: the whole command line as the system gives it, the program's path first (quoted
// or not; a line that starts with a switch has none). The switches start with '/' or '-' and
// are read without regard to case; quotes and backslashes count as the C runtime counts them.
// The same command given twice is one. On CMDLINE_UNKNOWN the argument goes into lpszBad
// (nBad bytes, always terminated; may be NULL).
int ParseCommandLine(const char* lpszLine, int* lpnCommand, char* lpszBad, size_t nBad);

// The command's name as typed, "/sort:program" ...; "" for CMDLINE_NONE.
const char* CommandLineName(int nCommand);
// The WM_COMMAND id the command is carried out as (resources/ResourceIds.h); 0 for CMDLINE_NONE.
unsigned CommandLineMenuId(int nCommand);

// The record of WM_COPYDATA: dwData is COMMAND_COPYDATA_ID, the data exactly this record.
#define COMMAND_COPYDATA_ID 0x4B434D44u // "KCMD"
#define COMMAND_RECORD_MAGIC 0x4B535443u
struct CommandRecord
{
    uint32_t uMagic;
    uint32_t uSize; // sizeof(CommandRecord)
    uint32_t uCommand;
    uint32_t uProcessId; // the sender's, to be matched with the window it names
};
static_assert(sizeof(CommandRecord) == 16, "the command record is 16 bytes");

// The receiver's answer: the command is taken, or Kestrel is still starting and the sender
// asks again; anything else (0) is a refusal.
#define COMMAND_ANSWER_TAKEN 1
#define COMMAND_ANSWER_STARTING 2

void MakeCommandRecord(int nCommand, uint32_t uProcessId, CommandRecord* lpRecord);
// The command a received record carries, or CMDLINE_NONE for anything else: another id, a
// size other than the record's, a wrong mark, no command or one beyond the known.
int ReadCommandRecord(uintptr_t uId, const void* lpData, size_t cbData, uint32_t* lpuProcessId);

#endif
