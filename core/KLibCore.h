#pragma once
// Start-up of the core library: joins its layers where a lower layer reaches a higher one
// through an interface: the SQLite wrapper's failures into the program's log, records and
// their query classes, the connection and queries with the Sosa numbering, the comparison
// forms with the reference word lists, and the file upgrades. The application calls it once,
// before any family file is opened, after installing its callback; so do the tests, the
// benchmarks and the fuzz targets.
void KLibInstallCore();
