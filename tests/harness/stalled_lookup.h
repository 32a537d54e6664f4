#pragma once
// Host names that never resolve in time: a name lookup of any name ending in ".stalled.test" waits
// (as one of an unreachable name server does) until ReleaseStalledLookups, or 10 s at most, and
// then fails. Every other name is looked up as usual. Works by standing in for getaddrinfo in the
// test binary, which is what libcurl's resolver calls.
namespace Pelkin::test {

// How many lookups of stalled names are waiting now.
int StalledLookupsWaiting();
// Lets every waiting lookup fail at once.
void ReleaseStalledLookups();

}  // namespace Pelkin::test
