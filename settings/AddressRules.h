// What a host name and a mail address from the settings file may be. Either is put
// into an address the desktop opens (a web page of the game site, a mail to the
// support mailbox), so only plain names pass: nothing that could add a scheme, a
// path, a query, another recipient or a command line to what is opened.
#pragma once

#include <string_view>

namespace zandrel {

// A host name: labels of ASCII letters, digits and inner hyphens, 1 to 63 characters
// each, joined by single dots, 253 characters at most ("www.pogo.com", "127.0.0.1").
// No scheme, port, path, user, blank, quote or control character.
bool IsHostName(std::string_view text);

// A mailbox "local@host": the local part of ASCII letters, digits and ". _ + -"
// (no leading, trailing or doubled dot), 64 characters at most, and a host name.
bool IsMailbox(std::string_view text);

}  // namespace zandrel
