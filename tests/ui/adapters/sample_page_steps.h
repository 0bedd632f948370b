#pragma once

// Script steps of whole runs on the sample machine that work its adapter and protocol page.

// The products as the sample offers them, then the configuration window on the adapter
// and protocol page.
inline const char kToTheAdapterPage[] =
    "dialog 8100\n"
    "press 1\n"
    "dialog 8200\n"
    "select 8202 \"Adapters and protocols\"\n";

// OK in the configuration window, its confirmation, the tuning's message and the last one.
inline const char kFinish[] =
    "press 1\n"
    "answer ok \"The configuration is complete.\"\n"
    "answer ok \"NetBIOS resources of the protocols were fitted\"\n"
    "answer ok \"The network configuration is complete.\"\n";

// The same when the tuning finds nothing to change.
inline const char kFinishUntuned[] =
    "press 1\n"
    "answer ok \"The configuration is complete.\"\n"
    "answer ok \"The network configuration is complete.\"\n";

// NetBIOS over TCP/IP needs the server's address: the TCP/IP page takes it from DHCP.
inline const char kDhcp[] = "select 8202 \"TCP/IP settings\"\ncheck 9020 on\n";
