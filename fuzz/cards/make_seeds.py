#!/usr/bin/env python3
"""Writes card files for card_files_fuzz to start from: a card's "Dane.ini",
"Ustawienia.ini", "Notatki.txt" and a pick list, each in code page 1250,
UTF-8 with and without its mark and UTF-16 LE with its mark, behind the
reader's mode byte, and a "Dane.ini" with a line longer than the reader
takes (run that one with -max_len=140000). Usage: make_seeds.py OUTPUT_DIR"""
import os
import sys

DANE = """[Karta]
KadrujLewo=0
KadrujGora=-18
UtworzenieKarty=14.03.2026 09:05:07
OstatniaModyfikacja=14.03.2026 09:05:07
[Ogolne]
Producent=Łódzka Fabryka Zegarków
Model=Żuraw
Referencja=ŚĆ-100
NumerSeryjny=12345
Limitacja=1
NumerLimitacji=7
IloscLimitacji=100
RokProdukcji=1975
DataZakupu=01.02.2020
KosztZakupu=1 250,50 PLN
Uzywany=0
PozaKolekcja=0
[Mechanizm]
Typ=Automatyczny
Producent=Poljot
Kaliber=2614.2H
Stopsekunda=1
DodatkoweKomplikacje=Data, Dzień tygodnia
OstatniSerwis=15.03.2019
[Koperta]
Material=Stal nierdzewna
Szklo=Szafirowe
Antyrefleks=2
Wodoszczelnosc=100m
Szerokosc=38,5
Waga=12,5
"""

USTAWIENIA = "[Ustawienia]\nUkryjKoszty=1\nPrzypominajSerwis=1\nCzasSerwisu=10\n"
NOTATKI = "Zegarek po dziadku.\nSerwis: www.przykład.pl\n\nGwarancja do 2027 r. – „pełna”.\n"
LISTA = "#ETA\n2824-2\n-\n#/Poljot\n2614.2H\nWostok 2416B\n"

FILES = {0: {"dane": DANE, "ustawienia": USTAWIENIA}, 1: {"notatki": NOTATKI}, 2: {"lista": LISTA}}
ENCODINGS = {
    "cp1250": lambda t: t.encode("cp1250"),
    "utf8bom": lambda t: b"\xef\xbb\xbf" + t.encode("utf-8"),
    "utf8": lambda t: t.encode("utf-8"),
    "utf16le": lambda t: b"\xff\xfe" + t.encode("utf-16-le"),
}


def main(out):
    os.makedirs(out, exist_ok=True)
    for mode, files in FILES.items():
        for name, text in files.items():
            text = text.replace("\n", "\r\n")
            for encoding, encode in ENCODINGS.items():
                with open(os.path.join(out, f"{name}-{encoding}"), "wb") as f:
                    f.write(bytes([mode]) + encode(text))
    with open(os.path.join(out, "dane-dluga-linia"), "wb") as f:
        f.write(bytes([0]) + ("[Karta]\r\nKadrujGora=-18\r\nX=" + "x" * 70000 + "\r\n").encode("cp1250"))


if __name__ == "__main__":
    main(sys.argv[1])
