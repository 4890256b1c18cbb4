#pragma once
// The environment's names of files and folders that the libraries under the layer open by themselves (the C
// library's converters and time zones, the transfer and TLS libraries' settings and key log, the Kerberos,
// directory and authentication libraries the transfer library brings, GIO's modules, the picture loaders',
// the XML and Unicode libraries' data): each is held to the rule for the user's font files before any of
// them starts, and one that fails is put aside (unset), with a line saying why.
// Not part of the layer's API.

namespace qorwin {

// Once a process (later calls return at once): as the layer is loaded, before the host's own code where the
// host links the layer, and before anything the layer starts. Every place that starts one of those
// libraries calls it first all the same.
void settleLibraryEnvironment();

} // namespace qorwin
