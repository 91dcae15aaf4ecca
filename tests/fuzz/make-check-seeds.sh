#!/bin/sh
# Writes the seed corpus of fuzz_check (tests/fuzz/corpus/check): small discs in the
# target's input format, auto.ini, sound, program and shape letters separated by "%%" lines.
set -eu
cd "$(dirname "$0")/corpus/check"
wave='RIFF$\0\0\0WAVEfmt \20\0\0\0\1\0\1\0\42\126\0\0\104\254\0\0\2\0\20\0data\0\0\0\0'
seed() { # NAME AUTO.INI SOUND PROGRAM LETTERS
    printf '%s\n%%%%\n' "$2" >"$1"
    printf "$3" >>"$1"
    printf '\n%%%%\n%s\n%%%%\n%s' "$4" "$5" >>"$1"
}
seed full '[parametres]
titre=Vacances
taille police=40
son=son.wav
image=fond.bmp
fichier1=dossier/page.html
cmdfich1=Voir
fichier2=Dossier\Page.html
cmdfich2=Revoir
exe1=prog
cmdexe1=Lancer
exe2=lancer.bat
cmdexe2=Encore
autoexe=prog.exe
timer auto=3
arret auto=12.5' "$wave" '#!/bin/sh' lx
seed windows '[parametres]
son=SON.WAV
exe1=prog.exe
cmdexe1=Lancer
exe2=lancer%x%.bat
cmdexe2=(Encore)
autofich=dossier\page.html' "$wave" 'MZ' w
seed fifo '[parametres]
son=son.wav
timer auto=000000000000000000000000000000000000000000000000000000000000000040000' '' '' f
seed short-riff '[PARAMETRES]
SON = "son.wav"
image=absent.bmp
timer auto=40000' 'RIFF' '' dn
seed looks '[parametres]
titre=Nos vacances & 2026 en Bretagne
taille police=56,5
autofich=
timer auto=2,5
arret auto=9,5' '' '' p
seed no-font '[parametres]
titre=Motbienplusgrandquelaboite
taille police=200' '' '' m
