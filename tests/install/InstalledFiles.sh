#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Prints, sorted, every file an installation of the game holds under its prefix: the program,
# the two sounds, one icon per size drawn in resources/icons, the desktop entry, the AppStream
# data and the man page.
#   InstalledFiles.sh SOURCE_DIR APP_ID BINDIR DATADIR MANDIR
set -euo pipefail
SOURCE=$1 ID=$2 BINDIR=$3 DATADIR=$4 MANDIR=$5
{
    echo "$BINDIR/trivo"
    echo "$DATADIR/trivo/T_Carta.wav"
    echo "$DATADIR/trivo/F_Trivo.wav"
    for icon in "$SOURCE"/resources/icons/trivo-*.png; do
        size=${icon##*/trivo-}
        size=${size%.png}
        echo "$DATADIR/icons/hicolor/${size}x${size}/apps/$ID.png"
    done
    echo "$DATADIR/applications/$ID.desktop"
    echo "$DATADIR/metainfo/$ID.metainfo.xml"
    echo "$MANDIR/man6/trivo.6"
} | LC_ALL=C sort
