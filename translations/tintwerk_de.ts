<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About Tintwerk</source>
        <translation>Über Tintwerk</translation>
    </message>
    <message>
        <source>Marrowfen Presents...</source>
        <translation>Marrowfen präsentiert...</translation>
    </message>
    <message>
        <source>Tintwerk v1.0</source>
        <translation>Tintwerk v1.0</translation>
    </message>
    <message>
        <source>Tintwerk is released under the MIT License. Copyright (c) 2026 Marrowfen. Its color-science library is part of the program and is covered by the same license. It comes with no warranty.</source>
        <translation>Tintwerk wird unter der MIT-Lizenz veröffentlicht. Copyright (c) 2026 Marrowfen. Seine Farbbibliothek ist Teil des Programms und steht unter derselben Lizenz. Es gibt keinerlei Gewährleistung.</translation>
    </message>
</context>
<context>
    <name>AutomaticGroupGeneration</name>
    <message>
        <source>Automatic Group Generation</source>
        <translation>Automatische Gruppenbildung</translation>
    </message>
    <message>
        <source>Groups</source>
        <translation>Gruppen</translation>
    </message>
    <message>
        <source>Use CIE Color Metrics</source>
        <translation>CIE-Farbmetriken verwenden</translation>
    </message>
    <message>
        <source>Hue</source>
        <translation>Farbton</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Sättigung</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Hellwert</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Generate</source>
        <translation>Bilden</translation>
    </message>
</context>
<context>
    <name>ColorImageReading</name>
    <message>
        <source>Reading images...</source>
        <translation>Bilder werden gelesen...</translation>
    </message>
    <message>
        <source>Reading colors of %1...</source>
        <translation>Farben von %1 werden gelesen...</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Color Palette Warning!</source>
        <translation>Warnung: Farbpalette!</translation>
    </message>
    <message>
        <source>You have loaded an image containing over 10000 unique colors. Tintwerk works best on limited color sprite artwork. You may experience poor performance if you open this image.</source>
        <translation>Sie haben ein Bild mit über 10000 verschiedenen Farben geladen. Tintwerk eignet sich am besten für Sprite-Grafiken mit wenigen Farben. Wenn Sie dieses Bild öffnen, kann das Programm langsam werden.</translation>
    </message>
    <message>
        <source>Image Dimension Warning!</source>
        <translation>Warnung: Bildgröße!</translation>
    </message>
    <message>
        <source>You are loading a very large image. The maximum recommended image dimensions for Tintwerk are 4096x4096. If you open this image, you may experience very poor performance and crashes.</source>
        <translation>Sie laden ein sehr großes Bild. Die empfohlene Höchstgröße für Tintwerk ist 4096x4096. Wenn Sie dieses Bild öffnen, kann das Programm sehr langsam werden oder abstürzen.</translation>
    </message>
    <message>
        <source>Add the dropped images to the open set?</source>
        <translation>Die abgelegten Bilder zum offenen Satz hinzufügen?</translation>
    </message>
    <message>
        <source>Added images keep the groups and recolors of the open set; their new colors form one new group. Opened as a new set, they replace it.</source>
        <translation>Hinzugefügte Bilder behalten die Gruppen und Umfärbungen des offenen Satzes; ihre neuen Farben bilden eine neue Gruppe. Als neuer Satz geöffnet, ersetzen sie ihn.</translation>
    </message>
    <message>
        <source>Add to Set</source>
        <translation>Zum Satz hinzufügen</translation>
    </message>
    <message>
        <source>Open as New Set</source>
        <translation>Als neuen Satz öffnen</translation>
    </message>
    <message>
        <source>Some images could not be read.</source>
        <translation>Einige Bilder konnten nicht gelesen werden.</translation>
    </message>
    <message>
        <source>This image is open already.</source>
        <translation>Dieses Bild ist bereits offen.</translation>
    </message>
    <message>
        <source>These images are open already.</source>
        <translation>Diese Bilder sind bereits offen.</translation>
    </message>
</context>
<context>
    <name>ColorOrderFingerprint</name>
    <message>
        <source>It was made for the colors in another order (color order %1, where this palette&apos;s is %2), which the palette hash does not show; together the two files would give wrong colors.</source>
        <translation>Sie wurde für die Farben in einer anderen Reihenfolge erstellt (Farbreihenfolge %1, die dieser Palette ist %2), was der Palettenhash nicht zeigt; zusammen ergäben die beiden Dateien falsche Farben.</translation>
    </message>
</context>
<context>
    <name>Command</name>
    <message>
        <source>Show this help and exit.</source>
        <translation>Diese Hilfe anzeigen und beenden.</translation>
    </message>
    <message>
        <source>Print nothing but errors.</source>
        <translation>Nichts außer Fehlern ausgeben.</translation>
    </message>
    <message>
        <source>Try &apos;tintwerk-cli %1 --help&apos;.</source>
        <translation>Siehe &apos;tintwerk-cli %1 --help&apos;.</translation>
    </message>
    <message>
        <source>Usage: tintwerk-cli %1 %2</source>
        <translation>Aufruf: tintwerk-cli %1 %2</translation>
    </message>
    <message>
        <source>Write the files into DIR, which is created when it does not exist.</source>
        <translation>Die Dateien in DIR schreiben; der Ordner wird angelegt, wenn es ihn nicht gibt.</translation>
    </message>
    <message>
        <source>Write a JSON list of the files written and of the files that failed, with why, to FILE.</source>
        <translation>Eine JSON-Liste der geschriebenen Dateien und der fehlgeschlagenen, mit Grund, in FILE schreiben.</translation>
    </message>
    <message>
        <source>Did not write the manifest %1: this run wrote that file.</source>
        <translation>Manifest %1 nicht geschrieben: dieser Lauf hat diese Datei geschrieben.</translation>
    </message>
    <message>
        <source>Could not write %1: %2</source>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>the option --%1 is required.</source>
        <translation>die Option --%1 ist erforderlich.</translation>
    </message>
    <message>
        <source>no %1 given.</source>
        <translation>keine %1 angegeben.</translation>
    </message>
    <message>
        <source>--%1 takes a whole number from %2 to %3, not &apos;%4&apos;.</source>
        <translation>--%1 nimmt eine ganze Zahl von %2 bis %3, nicht &apos;%4&apos;.</translation>
    </message>
    <message>
        <source>%1: not a folder.</source>
        <translation>%1: kein Ordner.</translation>
    </message>
    <message>
        <source>%1: the folder could not be created.</source>
        <translation>%1: der Ordner konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The recolor palette %1 belongs to another grouping: its name carries the palette hash %2, while the groups it is given to have the hash %3.</source>
        <translation>Die Umfärbungspalette %1 gehört zu einer anderen Gruppierung: ihr Name trägt den Palettenhash %2, die Gruppen, auf die sie angewandt wird, haben den Hash %3.</translation>
    </message>
    <message>
        <source>The variants cannot be written: %1</source>
        <translation>Die Varianten können nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>Did not write %1: with the files refused above left out, it would be named differently from the rest of the set.</source>
        <translation>%1 nicht geschrieben: ohne die oben abgelehnten Dateien hätte sie einen anderen Namen als der Rest des Satzes.</translation>
    </message>
    <message>
        <source>Could not write %1</source>
        <translation>%1 konnte nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>no command given.</source>
        <translation>kein Befehl angegeben.</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos;.</source>
        <translation>unbekannter Befehl &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Try &apos;tintwerk-cli --help&apos;.</source>
        <translation>Siehe &apos;tintwerk-cli --help&apos;.</translation>
    </message>
    <message>
        <source>Usage: tintwerk-cli COMMAND [options] FILE...

Turns full-color sprites into index images and palettes and back, as Tintwerk&apos;s
window does, without a display. The files are byte for byte those the window
writes for the same sprites, groups, recipes and preferences.

Commands:
</source>
        <translation>Aufruf: tintwerk-cli COMMAND [Optionen] FILE...

Macht aus Vollfarb-Sprites Indexbilder und Paletten und zurück, wie es das Fenster
von Tintwerk tut, ohne Bildschirm. Die Dateien gleichen Byte für Byte denen, die das
Fenster für dieselben Sprites, Gruppen, Rezepte und Einstellungen schreibt.

Befehle:
</translation>
    </message>
    <message>
        <source>
Options for every command:
  -h, --help     Show the command&apos;s help.
  -q, --quiet    Print nothing but errors.

  --version      Show the version.

Exit status: 0 when everything was done, 1 when a file could not be read,
used or written, 2 when the command line was wrong.
Run &apos;tintwerk-cli COMMAND --help&apos; for a command&apos;s options.</source>
        <translation>
Optionen für jeden Befehl:
  -h, --help     Die Hilfe des Befehls anzeigen.
  -q, --quiet    Nichts außer Fehlern ausgeben.

  --version      Die Version anzeigen.

Rückgabewert: 0, wenn alles getan wurde, 1, wenn eine Datei nicht gelesen,
verwendet oder geschrieben werden konnte, 2, wenn die Befehlszeile falsch war.
&apos;tintwerk-cli COMMAND --help&apos; zeigt die Optionen eines Befehls.</translation>
    </message>
</context>
<context>
    <name>ContactSheet</name>
    <message>
        <source>There is not enough memory for a contact sheet of %1 x %2 pixels.</source>
        <translation>Es ist nicht genug Speicher für einen Kontaktbogen von %1 x %2 Pixeln frei.</translation>
    </message>
</context>
<context>
    <name>DecodeCommand</name>
    <message>
        <source>Turn index images back into their sprites&apos; colors.</source>
        <translation>Indexbilder zurück in die Farben ihrer Sprites verwandeln.</translation>
    </message>
    <message>
        <source>--palette Palette_pHASH.png -o DIR INDEX.png...</source>
        <translation>--palette Palette_pHASH.png -o DIR INDEX.png...</translation>
    </message>
    <message>
        <source>Writes each index image in the original colors of its palette, as the window shows it
after &quot;Open Index Images...&quot;: SPRITE_indexed_pHASH.png becomes SPRITE.png (another
name NAME.png becomes NAME_decoded.png). An index image whose name carries another
palette&apos;s hash, that was written for the palette&apos;s colors in another order, or with a
pixel that names no color of the palette, is refused. A palette written without
metadata (--no-metadata) decodes the index images written beside it.

An existing file is replaced only with --force, and a file it reads never: a refused
file is named, the others are still written, and the exit status is 1.</source>
        <translation>Schreibt jedes Indexbild in den Originalfarben seiner Palette, wie das Fenster es
nach &quot;Indexbilder öffnen...&quot; zeigt: aus SPRITE_indexed_pHASH.png wird SPRITE.png (aus
einem anderen Namen NAME.png wird NAME_decoded.png). Ein Indexbild, dessen Name den
Hash einer anderen Palette trägt, das für die Farben der Palette in anderer Reihenfolge
geschrieben wurde oder dessen Pixel keine Farbe der Palette benennt, wird abgelehnt.
Eine ohne Metadaten geschriebene Palette (--no-metadata) dekodiert die neben ihr
geschriebenen Indexbilder.

Eine vorhandene Datei wird nur mit --force ersetzt, eine gelesene nie: eine abgelehnte
Datei wird genannt, die anderen werden trotzdem geschrieben, und der Rückgabewert ist 1.</translation>
    </message>
    <message>
        <source>The original palette (Palette_pHASH.png) of the index images.</source>
        <translation>Die Originalpalette (Palette_pHASH.png) der Indexbilder.</translation>
    </message>
    <message>
        <source>Replace files that exist already.</source>
        <translation>Vorhandene Dateien ersetzen.</translation>
    </message>
    <message>
        <source>index images</source>
        <translation>Indexbilder</translation>
    </message>
    <message>
        <source>Decoding</source>
        <translation>Dekodieren</translation>
    </message>
    <message>
        <source>Did not write %1: the file exists; --force replaces it.</source>
        <translation>%1 nicht geschrieben: die Datei existiert; --force ersetzt sie.</translation>
    </message>
</context>
<context>
    <name>ExponentialSlider</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>1.00x</source>
        <translation>1.00x</translation>
    </message>
    <message>
        <source>%1x</source>
        <translation>%1x</translation>
    </message>
</context>
<context>
    <name>ExportCommand</name>
    <message>
        <source>Write index images, original palette and recolor palette of sprites.</source>
        <translation>Indexbilder, Originalpalette und Umfärbungspalette von Sprites schreiben.</translation>
    </message>
    <message>
        <source>[options] -o DIR SPRITE.png...</source>
        <translation>[Optionen] -o DIR SPRITE.png...</translation>
    </message>
    <message>
        <source>Writes what the window&apos;s &quot;Export Index Images and Palettes...&quot; writes for these sprites:
one index image per sprite (SPRITE_indexed_pHASH.png), the original palette
(Palette_pHASH.png) and the recolor palette (Recolor_pHASH.png); with --atlas also
every palette in one image (Variants_pHASH.png and .json), with --preview a page that
shows the sprites in every variant (Preview_pHASH.html).

The colors form one group, as after opening the sprites in the window, unless
--groups clusters them (as &quot;Automatic Group Generation...&quot; does) or --palette takes
the groups of an existing original palette; sprite colors that it lacks form a group
of their own, which changes the palette hash, as a notice says. --recolor gives the
groups the recipes of a recolor palette. The window&apos;s stored preferences are never
read: the palette image options below start at the preferences&apos; built-in defaults.

Each --variant NAME=FILE adds a recolor variant after the first (the recipes of
--recolor, or the untouched ones), with the recipes of FILE: a recolor palette or the
JSON that &quot;info --json&quot; prints for one. Each further variant&apos;s recolor palette is
Recolor_NAME_pHASH.png, NAME&apos;s characters other than letters, digits and &quot;-&quot; made
&quot;-&quot;, and carries NAME; with --recolored, every variant&apos;s recolored images go into a
folder of its own, DIR/NAME/SPRITE_Recolored.png, the first variant&apos;s named as its
recolor palette names it (else &quot;Variant 1&quot;). Names must differ, ignoring case, also
as they stand in file names.

Palette images are 16 wide and a power of two high, wider when that height would pass
--max-texture; --width and --height fix the size, one of them alone the side that
must be, the other worked out. A fixed size too small is refused with sizes that would
do; one larger than --max-texture is written with a warning, as some GPUs cannot load
it (OpenGL ES 3.0 and WebGL 2 guarantee 2048).

When a sprite cannot be read, nothing is written. Files named as its own output
(index images, palettes, SPRITE_Recolored.png beside SPRITE.png) are not taken for
sprites, so exporting a folder into itself again gives the same files. No file it
reads is ever written over.</source>
        <translation>Schreibt, was &quot;Indexbilder und Paletten exportieren...&quot; im Fenster für diese Sprites
schreibt: ein Indexbild je Sprite (SPRITE_indexed_pHASH.png), die Originalpalette
(Palette_pHASH.png) und die Umfärbungspalette (Recolor_pHASH.png); mit --atlas auch
alle Paletten in einem Bild (Variants_pHASH.png und .json), mit --preview eine Seite,
die die Sprites in jeder Variante zeigt (Preview_pHASH.html).

Die Farben bilden eine Gruppe, wie nach dem Öffnen der Sprites im Fenster, außer
--groups bündelt sie (wie &quot;Automatische Gruppenbildung...&quot;) oder --palette übernimmt
die Gruppen einer vorhandenen Originalpalette; Sprite-Farben, die ihr fehlen, bilden
eine eigene Gruppe, was den Palettenhash ändert, wie ein Hinweis sagt. --recolor gibt
den Gruppen die Rezepte einer Umfärbungspalette. Die gespeicherten Einstellungen des
Fensters werden nie gelesen: die Optionen der Palettenbilder unten beginnen bei den
eingebauten Vorgaben der Einstellungen.

Jedes --variant NAME=FILE fügt nach der ersten eine Umfärbungsvariante hinzu (mit den
Rezepten von --recolor oder den unveränderten), mit den Rezepten aus FILE: einer
Umfärbungspalette oder dem JSON, das &quot;info --json&quot; für eine ausgibt. Die
Umfärbungspalette jeder weiteren Variante ist Recolor_NAME_pHASH.png, wobei andere
Zeichen von NAME als Buchstaben, Ziffern und &quot;-&quot; zu &quot;-&quot; werden, und trägt NAME; mit
--recolored kommen die umgefärbten Bilder jeder Variante in einen eigenen Ordner,
DIR/NAME/SPRITE_Recolored.png, der der ersten Variante benannt, wie ihre
Umfärbungspalette sie nennt (sonst &quot;Variant 1&quot;). Die Namen müssen sich unterscheiden,
ohne Beachtung der Groß- und Kleinschreibung, auch so, wie sie in Dateinamen stehen.

Palettenbilder sind 16 breit und eine Zweierpotenz hoch, breiter, wenn diese Höhe
--max-texture überschritte; --width und --height legen die Größe fest, eine von beiden
allein die Seite, die es sein muss, die andere wird berechnet. Eine zu kleine feste
Größe wird mit passenden Größen abgelehnt; eine größer als --max-texture wird mit einer
Warnung geschrieben, da manche GPUs sie nicht laden können (OpenGL ES 3.0 und WebGL 2
garantieren 2048).

Wenn ein Sprite nicht gelesen werden kann, wird nichts geschrieben. Dateien, die wie
eigene Ausgaben heißen (Indexbilder, Paletten, SPRITE_Recolored.png neben SPRITE.png),
werden nicht als Sprites genommen, sodass ein erneuter Export eines Ordners in sich
selbst dieselben Dateien ergibt. Keine gelesene Datei wird je überschrieben.</translation>
    </message>
    <message>
        <source>Group the colors automatically into at most N groups (1 to 255).</source>
        <translation>Die Farben automatisch in höchstens N Gruppen einteilen (1 bis 255).</translation>
    </message>
    <message>
        <source>Cluster with CIE color metrics (with --groups).</source>
        <translation>Mit CIE-Farbmetriken bündeln (mit --groups).</translation>
    </message>
    <message>
        <source>Hue, saturation and value weights from 0 to 1 for --groups; default 1,0.5,0.5.</source>
        <translation>Gewichte für Farbton, Sättigung und Hellwert von 0 bis 1 für --groups; Vorgabe 1,0.5,0.5.</translation>
    </message>
    <message>
        <source>Take the groups from this original palette (Palette_pHASH.png).</source>
        <translation>Die Gruppen aus dieser Originalpalette (Palette_pHASH.png) übernehmen.</translation>
    </message>
    <message>
        <source>Apply the recipes of this recolor palette (Recolor_pHASH.png).</source>
        <translation>Die Rezepte dieser Umfärbungspalette (Recolor_pHASH.png) anwenden.</translation>
    </message>
    <message>
        <source>Also write the recolored images (SPRITE_Recolored.png; with --variant, NAME/SPRITE_Recolored.png for each variant).</source>
        <translation>Auch die umgefärbten Bilder schreiben (SPRITE_Recolored.png; mit --variant NAME/SPRITE_Recolored.png für jede Variante).</translation>
    </message>
    <message>
        <source>Palette images of this fixed width, 1 to 65536; without --height, just high enough for the palette.</source>
        <translation>Palettenbilder dieser festen Breite, 1 bis 65536; ohne --height gerade hoch genug für die Palette.</translation>
    </message>
    <message>
        <source>Palette images of this fixed height, 1 to 65536; without --width, just wide enough for the palette.</source>
        <translation>Palettenbilder dieser festen Höhe, 1 bis 65536; ohne --width gerade breit genug für die Palette.</translation>
    </message>
    <message>
        <source>Palette images 16 wide and a power of two high, or wider when that height would pass --max-texture (the default).</source>
        <translation>Palettenbilder 16 breit und eine Zweierpotenz hoch, oder breiter, wenn diese Höhe --max-texture überschritte (die Vorgabe).</translation>
    </message>
    <message>
        <source>The largest side a palette texture should have, 16 to 65536 (default 4096): automatic sizes and the atlas&apos;s rows stay within it, and larger palette images are written with a warning.</source>
        <translation>Die größte Seite, die eine Palettentextur haben sollte, 16 bis 65536 (Vorgabe 4096): automatische Größen und die Zeilen des Atlas bleiben darin, und größere Palettenbilder werden mit einer Warnung geschrieben.</translation>
    </message>
    <message>
        <source>Also write every palette of the set in one image, Variants_pHASH.png, and where each lies, Variants_pHASH.json.</source>
        <translation>Auch alle Paletten des Satzes in einem Bild schreiben, Variants_pHASH.png, und wo jede liegt, Variants_pHASH.json.</translation>
    </message>
    <message>
        <source>Also write Preview_pHASH.html, a page that shows every sprite in every variant.</source>
        <translation>Auch Preview_pHASH.html schreiben, eine Seite, die jedes Sprite in jeder Variante zeigt.</translation>
    </message>
    <message>
        <source>Palette images without recipes, in palette order, and index images in the flat layout; such palettes hold no groups to read back, but decode their index images.</source>
        <translation>Palettenbilder ohne Rezepte, in Palettenreihenfolge, und Indexbilder im flachen Layout; solche Paletten enthalten keine Gruppen zum Zurücklesen, dekodieren aber ihre Indexbilder.</translation>
    </message>
    <message>
        <source>--autosize cannot be combined with --width or --height.</source>
        <translation>--autosize kann nicht mit --width oder --height kombiniert werden.</translation>
    </message>
    <message>
        <source>--weights takes three numbers from 0 to 1 separated by commas, such as 1,0.5,0.5.</source>
        <translation>--weights nimmt drei Zahlen von 0 bis 1, durch Kommas getrennt, etwa 1,0.5,0.5.</translation>
    </message>
    <message>
        <source>--cie and --weights go with --groups.</source>
        <translation>--cie und --weights gehören zu --groups.</translation>
    </message>
    <message>
        <source>--groups and --palette are two ways of grouping; give one.</source>
        <translation>--groups und --palette sind zwei Arten der Gruppierung; geben Sie eine an.</translation>
    </message>
    <message>
        <source>sprites</source>
        <translation>Sprites</translation>
    </message>
    <message>
        <source>Nothing was written: no sprites are left once the files named as its own output are left out.</source>
        <translation>Nichts wurde geschrieben: es bleiben keine Sprites, wenn die Dateien, die wie eigene Ausgaben heißen, weggelassen werden.</translation>
    </message>
    <message>
        <source>Reading</source>
        <translation>Lesen</translation>
    </message>
    <message>
        <source>Nothing was written, since the set is incomplete.</source>
        <translation>Nichts wurde geschrieben, da der Satz unvollständig ist.</translation>
    </message>
    <message>
        <source>There is nothing to export: none of the sprites has a color that could be read.</source>
        <translation>Es gibt nichts zu exportieren: keines der Sprites hat eine Farbe, die gelesen werden konnte.</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>Warnung: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n color(s) of the sprites are not in it and form a group of their own</source>
        <translation>
            <numerusform>%n Farbe der Sprites ist nicht darin und bildet eine eigene Gruppe</numerusform>
            <numerusform>%n Farben der Sprites sind nicht darin und bilden eine eigene Gruppe</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n of its colors are in none of the sprites</source>
        <translation>
            <numerusform>%n ihrer Farben ist in keinem der Sprites</numerusform>
            <numerusform>%n ihrer Farben sind in keinem der Sprites</numerusform>
        </translation>
    </message>
    <message>
        <source>The palette hash changes from %1 of %2 to %3</source>
        <translation>Der Palettenhash ändert sich von %1 von %2 zu %3</translation>
    </message>
</context>
<context>
    <name>GalleryDock</name>
    <message>
        <source>Gallery</source>
        <translation>Galerie</translation>
    </message>
    <message>
        <source>Show Gallery</source>
        <translation>Galerie anzeigen</translation>
    </message>
</context>
<context>
    <name>ImageFileReader</name>
    <message>
        <source>It is a damaged PNG file. %1</source>
        <translation>Es ist eine beschädigte PNG-Datei. %1</translation>
    </message>
</context>
<context>
    <name>ImageFiles</name>
    <message>
        <source>The file ends before its IHDR header.</source>
        <translation>Die Datei endet vor ihrem IHDR-Kopf.</translation>
    </message>
    <message>
        <source>The file ends without its IEND chunk; it is incomplete.</source>
        <translation>Die Datei endet ohne ihren IEND-Chunk; sie ist unvollständig.</translation>
    </message>
    <message>
        <source>The file does not begin with an IHDR header.</source>
        <translation>Die Datei beginnt nicht mit einem IHDR-Kopf.</translation>
    </message>
    <message>
        <source>Its %1 chunk claims %2 bytes, more than the %3 bytes left in the file.</source>
        <translation>Ihr %1-Chunk gibt %2 Bytes an, mehr als die %3 Bytes, die in der Datei übrig sind.</translation>
    </message>
    <message>
        <source>The data could not be written.</source>
        <translation>Die Daten konnten nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Only %1 of %2 bytes reached the file.</source>
        <translation>Nur %1 von %2 Bytes kamen in der Datei an.</translation>
    </message>
    <message>
        <source>The file could not be replaced.</source>
        <translation>Die Datei konnte nicht ersetzt werden.</translation>
    </message>
    <message>
        <source>The image could not be compressed.</source>
        <translation>Das Bild konnte nicht komprimiert werden.</translation>
    </message>
    <message>
        <source>The image could not be encoded.</source>
        <translation>Das Bild konnte nicht kodiert werden.</translation>
    </message>
</context>
<context>
    <name>ImageMenu</name>
    <message>
        <source>Next Image</source>
        <translation>Nächstes Bild</translation>
    </message>
    <message>
        <source>Previous Image</source>
        <translation>Vorheriges Bild</translation>
    </message>
</context>
<context>
    <name>ImageViewer</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>Image Viewer</source>
        <translation>Bildbetrachter</translation>
    </message>
</context>
<context>
    <name>IndexCommand</name>
    <message>
        <source>%1 at (%2, %3)</source>
        <translation>%1 bei (%2, %3)</translation>
    </message>
    <message numerus="yes">
        <source>%1: %n color(s) missing from the palette, such as %2. Nothing was written for it.</source>
        <translation>
            <numerusform>%1: %n Farbe fehlt in der Palette, etwa %2. Für das Sprite wurde nichts geschrieben.</numerusform>
            <numerusform>%1: %n Farben fehlen in der Palette, etwa %2. Für das Sprite wurde nichts geschrieben.</numerusform>
        </translation>
    </message>
    <message>
        <source>Write index images of new or changed sprites against an existing palette.</source>
        <translation>Indexbilder neuer oder geänderter Sprites zu einer vorhandenen Palette schreiben.</translation>
    </message>
    <message>
        <source>--palette Palette_pHASH.png -o DIR SPRITE.png...</source>
        <translation>--palette Palette_pHASH.png -o DIR SPRITE.png...</translation>
    </message>
    <message>
        <source>Writes SPRITE_indexed_pHASH.png for each sprite, indexed against the groups of an
original palette written by &apos;export&apos; or the window, exactly as &apos;export&apos; would have
written it. No palette is written, so each sprite is independent of the others and a
build system can index only the sprites that changed. The palette is read once and
the sprites are indexed in parallel (--jobs).

A sprite with a color that the palette lacks is refused and nothing is written for
it; so are two sprites of the same name from different folders, whose index images
would be one file. The other sprites are still done, and the exit status is 1.
Files named as its own output (index images, palettes) are not taken for sprites.

--check writes nothing: the exit status is 0 when every sprite&apos;s index image in DIR
is there and holds exactly the bytes &apos;index&apos; would write, 1 when one is missing or
out of date, each named.</source>
        <translation>Schreibt SPRITE_indexed_pHASH.png für jedes Sprite, indiziert nach den Gruppen einer
von &apos;export&apos; oder dem Fenster geschriebenen Originalpalette, genau wie &apos;export&apos; es
geschrieben hätte. Keine Palette wird geschrieben, sodass jedes Sprite von den anderen
unabhängig ist und ein Buildsystem nur die geänderten Sprites indizieren kann. Die
Palette wird einmal gelesen, und die Sprites werden parallel indiziert (--jobs).

Ein Sprite mit einer Farbe, die der Palette fehlt, wird abgelehnt, und für es wird
nichts geschrieben; ebenso zwei Sprites gleichen Namens aus verschiedenen Ordnern,
deren Indexbilder eine Datei wären. Die anderen Sprites werden trotzdem bearbeitet,
und der Rückgabewert ist 1. Dateien, die wie eigene Ausgaben heißen (Indexbilder,
Paletten), werden nicht als Sprites genommen.

--check schreibt nichts: der Rückgabewert ist 0, wenn das Indexbild jedes Sprites in
DIR vorhanden ist und genau die Bytes enthält, die &apos;index&apos; schreiben würde, 1, wenn
eines fehlt oder veraltet ist, jeweils genannt.</translation>
    </message>
    <message>
        <source>The original palette (Palette_pHASH.png) to index against.</source>
        <translation>Die Originalpalette (Palette_pHASH.png), nach der indiziert wird.</translation>
    </message>
    <message>
        <source>Write nothing; fail when an index image in DIR is missing or out of date.</source>
        <translation>Nichts schreiben; fehlschlagen, wenn ein Indexbild in DIR fehlt oder veraltet ist.</translation>
    </message>
    <message>
        <source>Index N sprites at a time (1 to 1024; default the number of processor cores, here %1).</source>
        <translation>N Sprites gleichzeitig indizieren (1 bis 1024; Vorgabe die Zahl der Prozessorkerne, hier %1).</translation>
    </message>
    <message>
        <source>sprites</source>
        <translation>Sprites</translation>
    </message>
    <message>
        <source>--check writes nothing, not even a manifest.</source>
        <translation>--check schreibt nichts, auch kein Manifest.</translation>
    </message>
    <message>
        <source>%1: its groups give the palette hash %2, not the %3 of its name; it was changed after it was written.</source>
        <translation>%1: ihre Gruppen ergeben den Palettenhash %2, nicht den %3 ihres Namens; sie wurde nach dem Schreiben geändert.</translation>
    </message>
    <message>
        <source>%1: the sprite %2 has the same name, and their index images would overwrite each other. Nothing was written for it.</source>
        <translation>%1: das Sprite %2 hat denselben Namen, und ihre Indexbilder würden einander überschreiben. Für es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>Could not check %1: %2</source>
        <translation>%1 konnte nicht geprüft werden: %2</translation>
    </message>
    <message>
        <source>%1 is missing: &apos;index&apos; would write it for %2.</source>
        <translation>%1 fehlt: &apos;index&apos; würde es für %2 schreiben.</translation>
    </message>
    <message>
        <source>%1 is out of date: &apos;index&apos; would write other bytes for %2.</source>
        <translation>%1 ist veraltet: &apos;index&apos; würde andere Bytes für %2 schreiben.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Checking</source>
        <translation>Prüfen</translation>
    </message>
    <message>
        <source>Indexing</source>
        <translation>Indizieren</translation>
    </message>
</context>
<context>
    <name>IndexImageInput</name>
    <message>
        <source>%1 does not belong to the palette.</source>
        <translation>%1 gehört nicht zur Palette.</translation>
    </message>
    <message>
        <source>Its name carries the palette hash %1; the palette&apos;s is %2.</source>
        <translation>Sein Name trägt den Palettenhash %1; der der Palette ist %2.</translation>
    </message>
    <message>
        <source>Its pixel (%1, %2) holds the index %3, which names no color of the palette.</source>
        <translation>Sein Pixel (%1, %2) enthält den Index %3, der keine Farbe der Palette benennt.</translation>
    </message>
</context>
<context>
    <name>IndexImageSet</name>
    <message>
        <source>Could not read %1.</source>
        <translation>%1 konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>%1 does not belong to this palette.</source>
        <translation>%1 gehört nicht zu dieser Palette.</translation>
    </message>
    <message>
        <source>Its pixel at (%1, %2) holds index %3, which names none of the palette&apos;s colors.</source>
        <translation>Sein Pixel bei (%1, %2) enthält den Index %3, der keine der Farben der Palette benennt.</translation>
    </message>
</context>
<context>
    <name>InfoCommand</name>
    <message>
        <source>Describe palette images, index images and sprites.</source>
        <translation>Palettenbilder, Indexbilder und Sprites beschreiben.</translation>
    </message>
    <message>
        <source>[--json] FILE...</source>
        <translation>[--json] FILE...</translation>
    </message>
    <message>
        <source>For a palette image: its palette hash (with and without metadata), its colors and
groups, and each group&apos;s size, key color and recipe. A recolor palette
(Recolor_pHASH.png, or Recolor_NAME_pHASH.png of a further variant) is read with the
groups of the original palette beside it, when there is one; alone, its own groups and
recipes are shown (its colors are recolored ones, so its hash cannot be worked out).
Its variant&apos;s name is shown too; the JSON of a recolor palette gives its recipes to
--variant NAME=FILE of export and recolor. A palette written without metadata holds no
groups: only its colors and the hash in its name are shown. A palette whose hash
differs from the one in its name is an error.

Any other image, such as an index image or a sprite: its size, the palette hash in its
name and whether the original palette of that name lies beside it. A file is taken for
a palette only when its name says so or when it is laid out exactly as one.

Colors are written as ARGB 0xAARRGGBB. With --json, one object per file in the order
given; a file that could not be read or failed a check has an &quot;error&quot; member.</source>
        <translation>Für ein Palettenbild: sein Palettenhash (mit und ohne Metadaten), seine Farben und
Gruppen, und für jede Gruppe Größe, Schlüsselfarbe und Rezept. Eine Umfärbungspalette
(Recolor_pHASH.png oder Recolor_NAME_pHASH.png einer weiteren Variante) wird mit den
Gruppen der Originalpalette neben ihr gelesen, wenn es eine gibt; allein werden ihre
eigenen Gruppen und Rezepte gezeigt (ihre Farben sind umgefärbte, daher lässt sich ihr
Hash nicht berechnen). Auch der Name ihrer Variante wird gezeigt; das JSON einer
Umfärbungspalette gibt ihre Rezepte an --variant NAME=FILE von export und recolor.
Eine ohne Metadaten geschriebene Palette enthält keine Gruppen: nur ihre Farben und der
Hash in ihrem Namen werden gezeigt. Eine Palette, deren Hash von dem in ihrem Namen
abweicht, ist ein Fehler.

Jedes andere Bild, etwa ein Indexbild oder ein Sprite: seine Größe, der Palettenhash in
seinem Namen und ob die Originalpalette dieses Namens daneben liegt. Eine Datei gilt nur
dann als Palette, wenn ihr Name es sagt oder wenn sie genau wie eine aufgebaut ist.

Farben werden als ARGB 0xAARRGGBB geschrieben. Mit --json ein Objekt je Datei in der
angegebenen Reihenfolge; eine Datei, die nicht gelesen werden konnte oder eine Prüfung
nicht bestand, hat ein Element &quot;error&quot;.</translation>
    </message>
    <message>
        <source>Print a JSON array, one object per file.</source>
        <translation>Ein JSON-Array ausgeben, ein Objekt je Datei.</translation>
    </message>
    <message>
        <source>files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>it holds no groups of colors between transparent white separators.</source>
        <translation>sie enthält keine Farbgruppen zwischen transparent-weißen Trennern.</translation>
    </message>
    <message>
        <source>its %1 run(s) of colors are followed by %2 pixel(s), not by six recipe values for each.</source>
        <translation>auf ihre %1 Farbfolge(n) folgen %2 Pixel, nicht sechs Rezeptwerte für jede.</translation>
    </message>
    <message>
        <source>%1: its name is a palette&apos;s, but it is no palette image: %2</source>
        <translation>%1: der Name ist der einer Palette, aber es ist kein Palettenbild: %2</translation>
    </message>
    <message>
        <source>%1: a color appears more than once in it, as in a recolor palette; an original palette holds each color once.</source>
        <translation>%1: eine Farbe kommt mehr als einmal darin vor, wie in einer Umfärbungspalette; eine Originalpalette enthält jede Farbe einmal.</translation>
    </message>
    <message>
        <source>%1: its groups give the palette hash %2, not the %3 of its name; it was renamed or changed after it was written.</source>
        <translation>%1: ihre Gruppen ergeben den Palettenhash %2, nicht den %3 ihres Namens; sie wurde nach dem Schreiben umbenannt oder geändert.</translation>
    </message>
    <message>
        <source>%1: its original palette %2 cannot be used: a color appears more than once in it, as in a recolor palette.</source>
        <translation>%1: ihre Originalpalette %2 kann nicht verwendet werden: eine Farbe kommt mehr als einmal darin vor, wie in einer Umfärbungspalette.</translation>
    </message>
    <message>
        <source>it has %1 groups where the original has %2.</source>
        <translation>sie hat %1 Gruppen, wo die Originalpalette %2 hat.</translation>
    </message>
    <message>
        <source>its group %1 has %2 colors, the original&apos;s %3.</source>
        <translation>ihre Gruppe %1 hat %2 Farben, die der Originalpalette %3.</translation>
    </message>
    <message>
        <source>%1 does not fit the original palette %2 beside it: %3</source>
        <translation>%1 passt nicht zur Originalpalette %2 daneben: %3</translation>
    </message>
    <message>
        <source>%1: the groups of its original palette %2 give the palette hash %3, not the %4 of its name.</source>
        <translation>%1: die Gruppen ihrer Originalpalette %2 ergeben den Palettenhash %3, nicht den %4 ihres Namens.</translation>
    </message>
    <message>
        <source>image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>flat recolor palette image</source>
        <translation>flaches Umfärbungspalettenbild</translation>
    </message>
    <message>
        <source>flat palette image</source>
        <translation>flaches Palettenbild</translation>
    </message>
    <message>
        <source>recolor palette image</source>
        <translation>Umfärbungspalettenbild</translation>
    </message>
    <message>
        <source>palette image</source>
        <translation>Palettenbild</translation>
    </message>
    <message>
        <source>%1: %2, %3 x %4</source>
        <translation>%1: %2, %3 x %4</translation>
    </message>
    <message>
        <source>  no palette hash in its name</source>
        <translation>  kein Palettenhash im Namen</translation>
    </message>
    <message>
        <source>  palette hash in its name: %1</source>
        <translation>  Palettenhash im Namen: %1</translation>
    </message>
    <message>
        <source>  original palette found: %1</source>
        <translation>  Originalpalette gefunden: %1</translation>
    </message>
    <message>
        <source>  original palette not found: %1</source>
        <translation>  Originalpalette nicht gefunden: %1</translation>
    </message>
    <message>
        <source>  variant: %1</source>
        <translation>  Variante: %1</translation>
    </message>
    <message>
        <source>  %1 colors, written without metadata: no groups, no recipes</source>
        <translation>  %1 Farben, ohne Metadaten geschrieben: keine Gruppen, keine Rezepte</translation>
    </message>
    <message>
        <source>  palette hash in its name: %1 (not checked: the groups it was made from are not in the file)</source>
        <translation>  Palettenhash im Namen: %1 (nicht geprüft: die Gruppen, aus denen sie entstand, sind nicht in der Datei)</translation>
    </message>
    <message>
        <source>  hash: %1 (with metadata), %2 (without)</source>
        <translation>  Hash: %1 (mit Metadaten), %2 (ohne)</translation>
    </message>
    <message>
        <source>  palette hash in its name: %1 (not checked: its colors are recolored ones)</source>
        <translation>  Palettenhash im Namen: %1 (nicht geprüft: ihre Farben sind umgefärbte)</translation>
    </message>
    <message>
        <source>  palette hash in its name: %1 (differs from its hash)</source>
        <translation>  Palettenhash im Namen: %1 (weicht von ihrem Hash ab)</translation>
    </message>
    <message>
        <source>  groups of the original palette %1</source>
        <translation>  Gruppen der Originalpalette %1</translation>
    </message>
    <message>
        <source>  groups and recipes of its own: the original palette %1 does not fit it</source>
        <translation>  eigene Gruppen und Rezepte: die Originalpalette %1 passt nicht zu ihr</translation>
    </message>
    <message>
        <source>  groups and recipes of its own: the original palette %1 is not beside it</source>
        <translation>  eigene Gruppen und Rezepte: die Originalpalette %1 liegt nicht daneben</translation>
    </message>
    <message numerus="yes">
        <source>  %1 colors in %n group(s)</source>
        <translation>
            <numerusform>  %1 Farben in %n Gruppe</numerusform>
            <numerusform>  %1 Farben in %n Gruppen</numerusform>
        </translation>
    </message>
    <message>
        <source>, key %1</source>
        <translation>, Schlüssel %1</translation>
    </message>
    <message>
        <source>  group %1: %2 colors%3, shift %4 %5 %6, scale %7 %8 %9%10</source>
        <translation>  Gruppe %1: %2 Farben%3, Verschiebung %4 %5 %6, Skalierung %7 %8 %9%10</translation>
    </message>
    <message>
        <source>, transparent</source>
        <translation>, transparent</translation>
    </message>
</context>
<context>
    <name>InputImage</name>
    <message>
        <source>Could not read %1.</source>
        <translation>%1 konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>There is no such file.</source>
        <translation>Die Datei gibt es nicht.</translation>
    </message>
    <message>
        <source>It declares %1 x %2 pixels, more than the 16384 x 16384 that tintwerk-cli reads.</source>
        <translation>Es gibt %1 x %2 Pixel an, mehr als die 16384 x 16384, die tintwerk-cli liest.</translation>
    </message>
</context>
<context>
    <name>LaunchFiles</name>
    <message>
        <source>Color images and the files of an exported recolor set cannot be opened together. Open %1 on its own, or the index images and palettes on their own.</source>
        <translation>Farbbilder und die Dateien eines exportierten Umfärbungssatzes können nicht zusammen geöffnet werden. Öffnen Sie %1 für sich oder die Indexbilder und Paletten für sich.</translation>
    </message>
    <message>
        <source>These files belong to different recolor sets: their names carry different palette hashes. Open the files of one set at a time.</source>
        <translation>Diese Dateien gehören zu verschiedenen Umfärbungssätzen: ihre Namen tragen verschiedene Palettenhashes. Öffnen Sie die Dateien eines Satzes auf einmal.</translation>
    </message>
    <message>
        <source>There are no index images of the palette %1 beside it: their names would end in _p%2.png.</source>
        <translation>Neben der Palette %1 liegen keine Indexbilder von ihr: ihre Namen würden auf _p%2.png enden.</translation>
    </message>
</context>
<context>
    <name>LinearSlider</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>-100%</source>
        <translation>-100%</translation>
    </message>
    <message>
        <source>0%</source>
        <translation>0%</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>%1%2</source>
        <translation>%1%2</translation>
    </message>
</context>
<context>
    <name>OutputGuard</name>
    <message>
        <source>Did not write %1: it is one of the files this command reads.</source>
        <translation>%1 nicht geschrieben: es ist eine der Dateien, die dieser Befehl liest.</translation>
    </message>
    <message>
        <source>Did not write %1: it would replace %2, which this command reads.</source>
        <translation>%1 nicht geschrieben: sie würde %2 ersetzen, das dieser Befehl liest.</translation>
    </message>
</context>
<context>
    <name>Palette</name>
    <message>
        <source>hue shift</source>
        <translation>Farbtonverschiebung</translation>
    </message>
    <message>
        <source>saturation shift</source>
        <translation>Sättigungsverschiebung</translation>
    </message>
    <message>
        <source>value shift</source>
        <translation>Hellwertverschiebung</translation>
    </message>
    <message>
        <source>hue scale</source>
        <translation>Farbtonskalierung</translation>
    </message>
    <message>
        <source>saturation scale</source>
        <translation>Sättigungsskalierung</translation>
    </message>
    <message>
        <source>value scale</source>
        <translation>Hellwertskalierung</translation>
    </message>
    <message>
        <source>Group %1 has a %2 of %3; it must lie between %4 and %5.</source>
        <translation>Gruppe %1 hat eine %2 von %3; sie muss zwischen %4 und %5 liegen.</translation>
    </message>
    <message>
        <source>Invalid recolor settings in the palette metadata! %1</source>
        <translation>Ungültige Umfärbungseinstellungen in den Metadaten der Palette! %1</translation>
    </message>
    <message>
        <source>Cannot create palette! The palette has too many colors.</source>
        <translation>Palette kann nicht erstellt werden! Die Palette hat zu viele Farben.</translation>
    </message>
    <message>
        <source>Cannot create palette! The palette image is too large.</source>
        <translation>Palette kann nicht erstellt werden! Das Palettenbild ist zu groß.</translation>
    </message>
    <message>
        <source>Palette contained no groups!</source>
        <translation>Die Palette enthielt keine Gruppen!</translation>
    </message>
    <message>
        <source>Palette contains repeat colors! Original palettes may not contain repeat colors. Is this a remap palette?</source>
        <translation>Die Palette enthält wiederholte Farben! Originalpaletten dürfen keine Farbe wiederholen. Ist das eine Umfärbungspalette?</translation>
    </message>
    <message>
        <source>Invalid metadata size!</source>
        <translation>Ungültige Größe der Metadaten!</translation>
    </message>
    <message>
        <source>Metadata not present for every palette!</source>
        <translation>Nicht für jede Palette sind Metadaten vorhanden!</translation>
    </message>
    <message>
        <source>Palette contains fewer groups than its metadata describes!</source>
        <translation>Die Palette enthält weniger Gruppen, als ihre Metadaten beschreiben!</translation>
    </message>
    <message>
        <source>Cannot remove the last color from a group!</source>
        <translation>Die letzte Farbe einer Gruppe kann nicht entfernt werden!</translation>
    </message>
</context>
<context>
    <name>PaletteAtlas</name>
    <message>
        <source>The palette atlas would be too large for one image.</source>
        <translation>Der Palettenatlas wäre zu groß für ein Bild.</translation>
    </message>
    <message>
        <source>There is not enough memory for the palette atlas.</source>
        <translation>Es ist nicht genug Speicher für den Palettenatlas frei.</translation>
    </message>
</context>
<context>
    <name>PaletteFileCommand</name>
    <message>
        <source>Write a palette as a GIMP, Adobe, JASC or hex palette file.</source>
        <translation>Eine Palette als GIMP-, Adobe-, JASC- oder Hex-Palettendatei schreiben.</translation>
    </message>
    <message>
        <source>--palette Palette_pHASH.png [--recolor Recolor_pHASH.png] -o FILE</source>
        <translation>--palette Palette_pHASH.png [--recolor Recolor_pHASH.png] -o FILE</translation>
    </message>
    <message>
        <source>Writes the palette&apos;s colors in group order, each group named &quot;Group 1&quot;, &quot;Group 2&quot;, ...,
in the format that FILE&apos;s suffix names: .gpl (GIMP), .ase (Adobe Swatch Exchange),
.pal (JASC), .act (Adobe Color Table, at most 256 colors) or .hex. With --recolor the
recolored colors are written instead of the original ones. None of these formats
keeps transparency; alpha is dropped, and a notice says so.</source>
        <translation>Schreibt die Farben der Palette in Gruppenreihenfolge, jede Gruppe &quot;Gruppe 1&quot;,
&quot;Gruppe 2&quot;, ... genannt, im Format, das die Endung von FILE nennt: .gpl (GIMP), .ase
(Adobe Swatch Exchange), .pal (JASC), .act (Adobe Color Table, höchstens 256 Farben)
oder .hex. Mit --recolor werden die umgefärbten Farben statt der ursprünglichen
geschrieben. Keines dieser Formate hält Transparenz; Alpha wird verworfen, und ein
Hinweis sagt es.</translation>
    </message>
    <message>
        <source>The original palette (Palette_pHASH.png).</source>
        <translation>Die Originalpalette (Palette_pHASH.png).</translation>
    </message>
    <message>
        <source>Write the colors of this recolor palette (Recolor_pHASH.png).</source>
        <translation>Die Farben dieser Umfärbungspalette (Recolor_pHASH.png) schreiben.</translation>
    </message>
    <message>
        <source>The palette file to write; its suffix names the format.</source>
        <translation>Die zu schreibende Palettendatei; ihre Endung nennt das Format.</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;.</source>
        <translation>unerwartetes Argument &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>the output file&apos;s suffix names no palette file format: give .gpl, .ase, .pal, .act or .hex.</source>
        <translation>die Endung der Ausgabedatei nennt kein Palettendateiformat: geben Sie .gpl, .ase, .pal, .act oder .hex an.</translation>
    </message>
</context>
<context>
    <name>PaletteFileEncoders</name>
    <message>
        <source>An Adobe Color Table holds at most 256 colors; this palette has %1.</source>
        <translation>Eine Adobe Color Table enthält höchstens 256 Farben; diese Palette hat %1.</translation>
    </message>
</context>
<context>
    <name>PaletteFileWriter</name>
    <message>
        <source>%1: the suffix names no palette file format (gpl, ase, pal, act or hex).</source>
        <translation>%1: die Endung nennt kein Palettendateiformat (gpl, ase, pal, act oder hex).</translation>
    </message>
    <message numerus="yes">
        <source>Palette files keep no transparency: %n color(s) were written opaque.</source>
        <translation>
            <numerusform>Palettendateien halten keine Transparenz: %n Farbe wurde deckend geschrieben.</numerusform>
            <numerusform>Palettendateien halten keine Transparenz: %n Farben wurden deckend geschrieben.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PaletteGroupView</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>1 color, transparent</source>
        <translation>1 Farbe, transparent</translation>
    </message>
    <message>
        <source>1 color</source>
        <translation>1 Farbe</translation>
    </message>
    <message>
        <source>%1 colors, transparent</source>
        <translation>%1 Farben, transparent</translation>
    </message>
    <message>
        <source>%1 colors</source>
        <translation>%1 Farben</translation>
    </message>
    <message>
        <source>Group %1: %2</source>
        <translation>Gruppe %1: %2</translation>
    </message>
</context>
<context>
    <name>PaletteImageFile</name>
    <message>
        <source>%1 is not a palette image.</source>
        <translation>%1 ist kein Palettenbild.</translation>
    </message>
    <message>
        <source>It is %1 x %2 pixels, larger than any palette Tintwerk writes.</source>
        <translation>Es ist %1 x %2 Pixel groß, größer als jede Palette, die Tintwerk schreibt.</translation>
    </message>
    <message>
        <source>Could not read %1.</source>
        <translation>%1 konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The palette %1 could not be used.</source>
        <translation>Die Palette %1 konnte nicht verwendet werden.</translation>
    </message>
    <message>
        <source>The recolor palette %1 was written for another palette.</source>
        <translation>Die Umfärbungspalette %1 wurde für eine andere Palette geschrieben.</translation>
    </message>
    <message>
        <source>A palette without metadata holds its colors from its first pixel on, followed by nothing but transparent white.</source>
        <translation>Eine Palette ohne Metadaten enthält ihre Farben ab ihrem ersten Pixel, gefolgt von nichts als transparentem Weiß.</translation>
    </message>
    <message>
        <source>It holds %1 colors, more than the %2 that index images can name.</source>
        <translation>Sie enthält %1 Farben, mehr als die %2, die Indexbilder benennen können.</translation>
    </message>
    <message>
        <source>Its pixel %1 is fully transparent, which no color of an original palette is; a recolor palette&apos;s transparent groups are.</source>
        <translation>Ihr Pixel %1 ist völlig transparent, was keine Farbe einer Originalpalette ist; die transparenten Gruppen einer Umfärbungspalette sind es.</translation>
    </message>
    <message>
        <source>Its pixel %1 repeats an earlier color, which an original palette never does; a recolor palette may.</source>
        <translation>Ihr Pixel %1 wiederholt eine frühere Farbe, was eine Originalpalette nie tut; eine Umfärbungspalette darf es.</translation>
    </message>
</context>
<context>
    <name>PaletteImageSize</name>
    <message>
        <source>en_US</source>
        <comment>The locale whose digit grouping the counts in these messages use</comment>
        <translation>de_DE</translation>
    </message>
    <message>
        <source>%1 entry</source>
        <translation>%1 Eintrag</translation>
    </message>
    <message>
        <source>%1 entries</source>
        <translation>%1 Einträge</translation>
    </message>
    <message>
        <source>Cannot create palette! The fit-within size %1 is not positive.</source>
        <translation>Palette kann nicht erstellt werden! Die Höchstgröße %1 ist nicht positiv.</translation>
    </message>
    <message>
        <source>Cannot create palette! A fixed palette size of %1 x %2 is no size.</source>
        <translation>Palette kann nicht erstellt werden! Eine feste Palettengröße von %1 x %2 ist keine Größe.</translation>
    </message>
    <message>
        <source>Cannot create palette! A fixed palette size needs a width, a height or both; 0 x 0 gives neither.</source>
        <translation>Palette kann nicht erstellt werden! Eine feste Palettengröße braucht eine Breite, eine Höhe oder beides; 0 x 0 gibt keins von beiden.</translation>
    </message>
    <message>
        <source>Cannot create palette! Fixed palette size is too small: %1 holds %2, the palette needs %3: %4.</source>
        <translation>Palette kann nicht erstellt werden! Die feste Palettengröße ist zu klein: %1 fasst %2, die Palette braucht %3: %4.</translation>
    </message>
    <message>
        <source> or </source>
        <translation> oder </translation>
    </message>
</context>
<context>
    <name>Preferences</name>
    <message>
        <source>Tintwerk Preferences</source>
        <translation>Tintwerk-Einstellungen</translation>
    </message>
    <message>
        <source>Palette Format</source>
        <translation>Palettenformat</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Auto chooses the smallest 16 x [power of 2] that will contain your palette, wider when it would pass the size to fit within.</source>
        <translation>Automatisch wählt das kleinste 16 x [Zweierpotenz], das Ihre Palette fasst, breiter, wenn es die Höchstgröße überschritte.</translation>
    </message>
    <message>
        <source>Fixed Size</source>
        <translation>Feste Größe</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>As needed</source>
        <translation>Nach Bedarf</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Höhe:</translation>
    </message>
    <message>
        <source>Fit within:</source>
        <translation>Höchstgröße:</translation>
    </message>
    <message>
        <source>The largest side a palette texture should have. OpenGL ES 3.0 and WebGL 2 guarantee 2048; larger fixed sizes are written with a warning.</source>
        <translation>Die größte Seite, die eine Palettentextur haben sollte. OpenGL ES 3.0 und WebGL 2 garantieren 2048; größere feste Größen werden mit einer Warnung geschrieben.</translation>
    </message>
    <message>
        <source>pixels on a side</source>
        <translation>Pixel je Seite</translation>
    </message>
    <message>
        <source>Include Metadata</source>
        <translation>Metadaten einschließen</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Note:&lt;/span&gt; Metadata uses extra space in your palette to make it possible for Tintwerk to reopen your palettes after export.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Hinweis:&lt;/span&gt; Metadaten belegen zusätzlichen Platz in Ihrer Palette, damit Tintwerk Ihre Paletten nach dem Export wieder öffnen kann.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Export Index Images and Palettes</source>
        <translation>Indexbilder und Paletten exportieren</translation>
    </message>
    <message>
        <source>Also write the palette atlas (Variants_pHASH.png and .json)</source>
        <translation>Auch den Palettenatlas schreiben (Variants_pHASH.png und .json)</translation>
    </message>
    <message>
        <source>Also write the preview page (Preview_pHASH.html)</source>
        <translation>Auch die Vorschauseite schreiben (Preview_pHASH.html)</translation>
    </message>
</context>
<context>
    <name>PreviewPage</name>
    <message>
        <source>The preview page cannot hold %1: %2</source>
        <translation>Die Vorschauseite kann %1 nicht aufnehmen: %2</translation>
    </message>
    <message>
        <source>the index image of %1</source>
        <translation>das Indexbild von %1</translation>
    </message>
    <message>
        <source>the palette atlas</source>
        <translation>den Palettenatlas</translation>
    </message>
</context>
<context>
    <name>Prompter</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>QIODevice</name>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>RecipeEditor</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Key Color&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Schlüsselfarbe&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Schlüssel</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Click to set a key color. The key color controls the HSV sliders below, but not their scaling sliders to the right.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Klicken, um eine Schlüsselfarbe zu setzen. Die Schlüsselfarbe steuert die HSV-Regler unten, aber nicht die Skalierungsregler rechts daneben.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Opacity. Uncheck to make the entire group transparent.</source>
        <translation>Deckkraft. Abwählen, um die ganze Gruppe transparent zu machen.</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Hue&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Farbton&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>H</source>
        <translation>F</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Hue Slider. Shift the average hue of the recolor group.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Farbtonregler. Verschiebt den mittleren Farbton der Umfärbungsgruppe.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Hue Scale Slider. Lower values make the remap more monochromatic while higher values give it more diverse coloration.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Farbton-Skalierungsregler. Kleinere Werte machen die Umfärbung einfarbiger, größere geben ihr vielfältigere Farben.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Saturation&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Sättigung&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Saturation Slider. Shift the average saturation of the recolor group.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Sättigungsregler. Verschiebt die mittlere Sättigung der Umfärbungsgruppe.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Saturation Scale Slider. Lower values even out vibrancy across the group while higher values create dynamic, contrasting colors.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Sättigungs-Skalierungsregler. Kleinere Werte gleichen die Leuchtkraft in der Gruppe an, größere erzeugen lebhafte, kontrastreiche Farben.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Value&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Hellwert&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>V</source>
        <translation>H</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Value Slider. Shift the black level of the recolor group.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Hellwertregler. Verschiebt den Schwarzwert der Umfärbungsgruppe.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Value Scale Slider. Controls the overall contrast of the group.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Hellwert-Skalierungsregler. Steuert den Gesamtkontrast der Gruppe.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>RecipesJson</name>
    <message>
        <source>%1 holds no recipes that can be used.</source>
        <translation>%1 enthält keine verwendbaren Rezepte.</translation>
    </message>
    <message>
        <source>It is not JSON: %1 at byte %2.</source>
        <translation>Es ist kein JSON: %1 bei Byte %2.</translation>
    </message>
    <message numerus="yes">
        <source>It is an array of %n entries; the description of one palette is an array of one object, as &quot;tintwerk-cli info --json&quot; prints it for one file.</source>
        <translation>
            <numerusform>Es ist ein Array aus %n Eintrag; die Beschreibung einer Palette ist ein Array aus einem Objekt, wie &quot;tintwerk-cli info --json&quot; es für eine Datei ausgibt.</numerusform>
            <numerusform>Es ist ein Array aus %n Einträgen; die Beschreibung einer Palette ist ein Array aus einem Objekt, wie &quot;tintwerk-cli info --json&quot; es für eine Datei ausgibt.</numerusform>
        </translation>
    </message>
    <message>
        <source>It describes a file that failed: %1</source>
        <translation>Es beschreibt eine fehlgeschlagene Datei: %1</translation>
    </message>
    <message>
        <source>It has no &quot;groups&quot; array, as the description of a palette image with metadata has.</source>
        <translation>Es hat kein Array &quot;groups&quot;, wie es die Beschreibung eines Palettenbilds mit Metadaten hat.</translation>
    </message>
    <message>
        <source>It describes %1 groups, where the palette has %2.</source>
        <translation>Es beschreibt %1 Gruppen, wo die Palette %2 hat.</translation>
    </message>
    <message>
        <source>The recipe of group %1 lacks &quot;%2&quot;, %3.</source>
        <translation>Dem Rezept der Gruppe %1 fehlt &quot;%2&quot;, %3.</translation>
    </message>
    <message>
        <source>a number</source>
        <translation>eine Zahl</translation>
    </message>
    <message>
        <source>true or false</source>
        <translation>true oder false</translation>
    </message>
</context>
<context>
    <name>RecolorCommand</name>
    <message>
        <source>Write the recolored images of index images.</source>
        <translation>Die umgefärbten Bilder von Indexbildern schreiben.</translation>
    </message>
    <message>
        <source>--palette Palette_pHASH.png --recolor Recolor_pHASH.png [--variant NAME=FILE]... -o DIR [--sheet FILE [--zoom N]] INDEX.png...</source>
        <translation>--palette Palette_pHASH.png --recolor Recolor_pHASH.png [--variant NAME=FILE]... -o DIR [--sheet FILE [--zoom N]] INDEX.png...</translation>
    </message>
    <message>
        <source>Writes SPRITE_Recolored.png for each index image SPRITE_indexed_pHASH.png or
SPRITE_idx_pHASH.png (NAME_Recolored.png for another name NAME.png), recolored with
the recipes of the recolor palette: what the window&apos;s &quot;Export Recolored Images...&quot;
writes after &quot;Open Index Images...&quot; and &quot;Open Recolor Palette...&quot;. An index image that
does not belong to the palette is refused (the others are still done), and so is a
recolor palette of another grouping. No file it reads is ever written over.

Each --variant NAME=FILE adds a recolor variant after the first (the recipes of
--recolor, which may then be left out for the untouched ones), with the recipes of FILE:
a recolor palette or the JSON that &quot;info --json&quot; prints for one. With --variant, every
variant&apos;s images go into a folder of its own, DIR/NAME/SPRITE_Recolored.png, NAME&apos;s
characters other than letters, digits and &quot;-&quot; made &quot;-&quot;; the first variant&apos;s folder is
named as its recolor palette names it (else &quot;Variant 1&quot;). Names must differ, ignoring
case, also as they stand in folder names.

--sheet FILE also writes a contact sheet: every sprite (one row each) in every variant (one
column each) on one PNG image, each pixel drawn as N x N pixels (--zoom, 1 to 16, default
1), the variants&apos; names above the columns and the sprites&apos; left of the rows. With --sheet,
-o may be left out to write the sheet alone.</source>
        <translation>Schreibt SPRITE_Recolored.png für jedes Indexbild SPRITE_indexed_pHASH.png oder
SPRITE_idx_pHASH.png (NAME_Recolored.png für einen anderen Namen NAME.png), umgefärbt
mit den Rezepten der Umfärbungspalette: was &quot;Umgefärbte Bilder exportieren...&quot; im
Fenster nach &quot;Indexbilder öffnen...&quot; und &quot;Umfärbungspalette öffnen...&quot; schreibt. Ein
Indexbild, das nicht zur Palette gehört, wird abgelehnt (die anderen werden trotzdem
bearbeitet), ebenso eine Umfärbungspalette einer anderen Gruppierung. Keine gelesene
Datei wird je überschrieben.

Jedes --variant NAME=FILE fügt nach der ersten eine Umfärbungsvariante hinzu (mit den
Rezepten von --recolor, das dann für die unveränderten weggelassen werden darf), mit den
Rezepten aus FILE: einer Umfärbungspalette oder dem JSON, das &quot;info --json&quot; für eine
ausgibt. Mit --variant kommen die Bilder jeder Variante in einen eigenen Ordner,
DIR/NAME/SPRITE_Recolored.png, wobei andere Zeichen von NAME als Buchstaben, Ziffern
und &quot;-&quot; zu &quot;-&quot; werden; der Ordner der ersten Variante wird benannt, wie ihre
Umfärbungspalette sie nennt (sonst &quot;Variant 1&quot;). Die Namen müssen sich unterscheiden,
ohne Beachtung der Groß- und Kleinschreibung, auch so, wie sie in Ordnernamen stehen.

--sheet FILE schreibt auch einen Kontaktbogen: jedes Sprite (eine Zeile je Sprite) in
jeder Variante (eine Spalte je Variante) auf einem PNG-Bild, jedes Pixel als N x N Pixel
gezeichnet (--zoom, 1 bis 16, Vorgabe 1), die Namen der Varianten über den Spalten und
die der Sprites links der Zeilen. Mit --sheet darf -o fehlen, um nur den Bogen zu
schreiben.</translation>
    </message>
    <message>
        <source>The original palette (Palette_pHASH.png) of the index images.</source>
        <translation>Die Originalpalette (Palette_pHASH.png) der Indexbilder.</translation>
    </message>
    <message>
        <source>The recolor palette (Recolor_pHASH.png) whose recipes to apply.</source>
        <translation>Die Umfärbungspalette (Recolor_pHASH.png), deren Rezepte angewandt werden.</translation>
    </message>
    <message>
        <source>Also write the contact sheet of every sprite in every variant.</source>
        <translation>Auch den Kontaktbogen jedes Sprites in jeder Variante schreiben.</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>Draw each pixel of the contact sheet as N x N pixels (1 to 16).</source>
        <translation>Jedes Pixel des Kontaktbogens als N x N Pixel zeichnen (1 bis 16).</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>--zoom sizes the contact sheet: give --sheet FILE as well.</source>
        <translation>--zoom bestimmt die Größe des Kontaktbogens: geben Sie auch --sheet FILE an.</translation>
    </message>
    <message>
        <source>index images</source>
        <translation>Indexbilder</translation>
    </message>
    <message>
        <source>Reading</source>
        <translation>Lesen</translation>
    </message>
</context>
<context>
    <name>RecolorDocument</name>
    <message>
        <source>Add Color Images</source>
        <translation>Farbbilder hinzufügen</translation>
    </message>
    <message>
        <source>Append to Group</source>
        <translation>An Gruppe anhängen</translation>
    </message>
    <message>
        <source>Create Group</source>
        <translation>Gruppe erstellen</translation>
    </message>
    <message>
        <source>Delete Variant</source>
        <translation>Variante löschen</translation>
    </message>
    <message>
        <source>The variant &quot;%1&quot; has %2 recipes for %3 groups.</source>
        <translation>Die Variante &quot;%1&quot; hat %2 Rezepte für %3 Gruppen.</translation>
    </message>
    <message>
        <source>Move Variant</source>
        <translation>Variante verschieben</translation>
    </message>
    <message>
        <source>Hue Shift</source>
        <translation>Farbtonverschiebung</translation>
    </message>
    <message>
        <source>Saturation Shift</source>
        <translation>Sättigungsverschiebung</translation>
    </message>
    <message>
        <source>Value Shift</source>
        <translation>Hellwertverschiebung</translation>
    </message>
    <message>
        <source>Hue Scale</source>
        <translation>Farbtonskalierung</translation>
    </message>
    <message>
        <source>Saturation Scale</source>
        <translation>Sättigungsskalierung</translation>
    </message>
    <message>
        <source>Value Scale</source>
        <translation>Hellwertskalierung</translation>
    </message>
    <message>
        <source>Transparency</source>
        <translation>Transparenz</translation>
    </message>
    <message>
        <source>Key Color</source>
        <translation>Schlüsselfarbe</translation>
    </message>
    <message>
        <source>Reset Recolor</source>
        <translation>Umfärbung zurücksetzen</translation>
    </message>
    <message>
        <source>Open Original Palette</source>
        <translation>Originalpalette öffnen</translation>
    </message>
    <message>
        <source>Open Recolor Palette</source>
        <translation>Umfärbungspalette öffnen</translation>
    </message>
    <message>
        <source>New Variant</source>
        <translation>Neue Variante</translation>
    </message>
    <message>
        <source>Add Variants</source>
        <translation>Varianten hinzufügen</translation>
    </message>
    <message>
        <source>The last variant cannot be deleted.</source>
        <translation>Die letzte Variante kann nicht gelöscht werden.</translation>
    </message>
    <message>
        <source>Automatic Group Generation</source>
        <translation>Automatische Gruppenbildung</translation>
    </message>
    <message>
        <source>Rename Variant</source>
        <translation>Variante umbenennen</translation>
    </message>
    <message>
        <source>Reset Groups</source>
        <translation>Gruppen zurücksetzen</translation>
    </message>
    <message>
        <source>Reset Recolors</source>
        <translation>Umfärbungen zurücksetzen</translation>
    </message>
</context>
<context>
    <name>RecolorSetExports</name>
    <message>
        <source>Recolor Palette as %1</source>
        <translation>Umfärbungspalette als %1</translation>
    </message>
    <message>
        <source>Original Palette as %1</source>
        <translation>Originalpalette als %1</translation>
    </message>
    <message>
        <source>Some files could not be saved.</source>
        <translation>Einige Dateien konnten nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>The files were written, but some GPUs may not load them.</source>
        <translation>Die Dateien wurden geschrieben, aber manche GPUs können sie vielleicht nicht laden.</translation>
    </message>
    <message>
        <source>Writing files...</source>
        <translation>Dateien werden geschrieben...</translation>
    </message>
    <message>
        <source>The export was cancelled.</source>
        <translation>Der Export wurde abgebrochen.</translation>
    </message>
    <message>
        <source>No file was written.</source>
        <translation>Keine Datei wurde geschrieben.</translation>
    </message>
    <message>
        <source>These files were written before it stopped:
%1</source>
        <translation>Diese Dateien wurden vor dem Abbruch geschrieben:
%1</translation>
    </message>
    <message>
        <source>Image Files (*.png)</source>
        <translation>Bilddateien (*.png)</translation>
    </message>
    <message>
        <source>Save Recolor Set</source>
        <translation>Umfärbungssatz speichern</translation>
    </message>
    <message>
        <source>Indexed versions of all open images, the original palette, and the recolor palette have all been saved to the selected directory.</source>
        <translation>Indizierte Fassungen aller offenen Bilder, die Originalpalette und die Umfärbungspalette wurden im gewählten Ordner gespeichert.</translation>
    </message>
    <message>
        <source>Indexed versions of all open images, the original palette, and the recolor palettes of all %1 variants have all been saved to the selected directory.</source>
        <translation>Indizierte Fassungen aller offenen Bilder, die Originalpalette und die Umfärbungspaletten aller %1 Varianten wurden im gewählten Ordner gespeichert.</translation>
    </message>
    <message>
        <source>The palette atlas and the preview page were saved too: %1, %2 and %3.</source>
        <translation>Der Palettenatlas und die Vorschauseite wurden auch gespeichert: %1, %2 und %3.</translation>
    </message>
    <message>
        <source>The palette atlas was saved too: %1 and %2.</source>
        <translation>Der Palettenatlas wurde auch gespeichert: %1 und %2.</translation>
    </message>
    <message>
        <source>The preview page was saved too: %1.</source>
        <translation>Die Vorschauseite wurde auch gespeichert: %1.</translation>
    </message>
    <message>
        <source>Save Palette Atlas</source>
        <translation>Palettenatlas speichern</translation>
    </message>
    <message>
        <source>Save Preview Page</source>
        <translation>Vorschauseite speichern</translation>
    </message>
    <message>
        <source>Save Index Images</source>
        <translation>Indexbilder speichern</translation>
    </message>
    <message>
        <source>Save Recolored Images</source>
        <translation>Umgefärbte Bilder speichern</translation>
    </message>
    <message>
        <source>Save Recolored Images of Every Variant</source>
        <translation>Umgefärbte Bilder jeder Variante speichern</translation>
    </message>
    <message>
        <source>Save Recolor Palette</source>
        <translation>Umfärbungspalette speichern</translation>
    </message>
    <message>
        <source>Save Original Palette</source>
        <translation>Originalpalette speichern</translation>
    </message>
    <message>
        <source>Export Palette File</source>
        <translation>Palettendatei exportieren</translation>
    </message>
    <message>
        <source>Export Contact Sheet</source>
        <translation>Kontaktbogen exportieren</translation>
    </message>
    <message>
        <source>Draw each pixel as a square of this many pixels:</source>
        <translation>Jedes Pixel als Quadrat aus so vielen Pixeln zeichnen:</translation>
    </message>
    <message>
        <source>The contact sheet could not be made.</source>
        <translation>Der Kontaktbogen konnte nicht erstellt werden.</translation>
    </message>
</context>
<context>
    <name>RecolorSetWriter</name>
    <message>
        <source>The variant &quot;%1&quot; has %2 recipes for the %3 groups of the palette.</source>
        <translation>Die Variante &quot;%1&quot; hat %2 Rezepte für die %3 Gruppen der Palette.</translation>
    </message>
    <message>
        <source>Palette images are %1, larger than the fit-within size %2: some GPUs cannot load them (OpenGL ES 3.0 and WebGL 2 guarantee 2048).</source>
        <translation>Palettenbilder sind %1, größer als die Höchstgröße %2: manche GPUs können sie nicht laden (OpenGL ES 3.0 und WebGL 2 garantieren 2048).</translation>
    </message>
    <message>
        <source>The palette atlas is %1 x %2, larger than the fit-within size %3: some GPUs cannot load it (OpenGL ES 3.0 and WebGL 2 guarantee 2048).</source>
        <translation>Der Palettenatlas ist %1 x %2, größer als die Höchstgröße %3: manche GPUs können ihn nicht laden (OpenGL ES 3.0 und WebGL 2 garantieren 2048).</translation>
    </message>
    <message>
        <source>There is nothing to export: none of the open images has a color that could be read.</source>
        <translation>Es gibt nichts zu exportieren: keines der offenen Bilder hat eine Farbe, die gelesen werden konnte.</translation>
    </message>
    <message>
        <source>Not written: %1 could not be read when it was opened.</source>
        <translation>Nicht geschrieben: %1 konnte beim Öffnen nicht gelesen werden.</translation>
    </message>
</context>
<context>
    <name>SpriteFiles</name>
    <message numerus="yes">
        <source>Left out %n file(s) named as tintwerk-cli&apos;s own output, not taken for sprites: %1.</source>
        <translation>
            <numerusform>%n Datei ausgelassen, die wie eine eigene Ausgabe von tintwerk-cli heißt, nicht als Sprite genommen: %1.</numerusform>
            <numerusform>%n Dateien ausgelassen, die wie eigene Ausgaben von tintwerk-cli heißen, nicht als Sprites genommen: %1.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TintwerkMain</name>
    <message>
        <source>Tintwerk Sprite Tool</source>
        <translation>Tintwerk Sprite-Werkzeug</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:24pt; font-weight:600;&quot;&gt;Welcome to Tintwerk!&lt;/span&gt;&lt;/p&gt;&lt;p&gt;Tintwerk helps you to convert full color sprite artwork into an indexed image and multiple recolor palettes, even if you weren&apos;t very careful about sticking to a palette when you made the sprites. Open an image or set of images using the File menu to begin!&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Color images&lt;/span&gt; are full-color original artwork that you would like to process for the first time. If you have multiple image files that you would like to share a palette, be sure to open them all at once so Tintwerk can keep them in sync. To add more images to a set you are already working on, use Add Color Images... in the File menu: the images join the open set, the colors they bring that the set does not have yet form one new color group, and your groups and recolors stay as they are.&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Index images&lt;/span&gt; are images you have already processed using Tintwerk. Opening them allows you to create new palettes to recolor sprites. Please note that any changes to color group membership will require that you re-export all the index images and not just the palettes. You can verify that index images will work with palettes using the palette hash in the file names suggested when saving.&lt;/p&gt;&lt;p&gt;&amp;quot;Palette_p&lt;span style=&quot; font-weight:600;&quot;&gt;B25030C1&lt;/span&gt;.png&amp;quot; will work with &amp;quot;Sprite_indexed_p&lt;span style=&quot; font-weight:600;&quot;&gt;B25030C1&lt;/span&gt;.png&amp;quot; because their palette hashes match.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:24pt; font-weight:600;&quot;&gt;Willkommen bei Tintwerk!&lt;/span&gt;&lt;/p&gt;&lt;p&gt;Tintwerk hilft Ihnen, Vollfarb-Sprite-Grafiken in ein Indexbild und mehrere Umfärbungspaletten umzuwandeln, selbst wenn Sie sich beim Zeichnen der Sprites nicht streng an eine Palette gehalten haben. Öffnen Sie ein Bild oder mehrere Bilder über das Menü Datei, um zu beginnen!&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Farbbilder&lt;/span&gt; sind ursprüngliche Vollfarb-Grafiken, die Sie zum ersten Mal bearbeiten möchten. Wenn sich mehrere Bilddateien eine Palette teilen sollen, öffnen Sie sie alle auf einmal, damit Tintwerk sie abgleichen kann. Um einem Satz, an dem Sie schon arbeiten, weitere Bilder hinzuzufügen, verwenden Sie Farbbilder hinzufügen... im Menü Datei: die Bilder kommen zum offenen Satz hinzu, die Farben, die sie mitbringen und die der Satz noch nicht hat, bilden eine neue Farbgruppe, und Ihre Gruppen und Umfärbungen bleiben, wie sie sind.&lt;/p&gt;&lt;p&gt;&lt;span style=&quot; font-weight:600;&quot;&gt;Indexbilder&lt;/span&gt; sind Bilder, die Sie schon mit Tintwerk bearbeitet haben. Wenn Sie sie öffnen, können Sie neue Paletten zum Umfärben von Sprites erstellen. Bitte beachten Sie, dass jede Änderung an der Zugehörigkeit zu Farbgruppen einen neuen Export aller Indexbilder erfordert, nicht nur der Paletten. Ob Indexbilder zu Paletten passen, sehen Sie am Palettenhash in den beim Speichern vorgeschlagenen Dateinamen.&lt;/p&gt;&lt;p&gt;&amp;quot;Palette_p&lt;span style=&quot; font-weight:600;&quot;&gt;B25030C1&lt;/span&gt;.png&amp;quot; passt zu &amp;quot;Sprite_indexed_p&lt;span style=&quot; font-weight:600;&quot;&gt;B25030C1&lt;/span&gt;.png&amp;quot;, weil ihre Palettenhashes übereinstimmen.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Color Groups</source>
        <translation>Farbgruppen</translation>
    </message>
    <message>
        <source>Reset All</source>
        <translation>Alle zurücksetzen</translation>
    </message>
    <message>
        <source>Reset the recolor settings to use the original color.</source>
        <translation>Die Umfärbungseinstellungen zurücksetzen, sodass die Originalfarbe verwendet wird.</translation>
    </message>
    <message>
        <source>Reset Selected</source>
        <translation>Auswahl zurücksetzen</translation>
    </message>
    <message>
        <source>Recolor Settings</source>
        <translation>Umfärbungseinstellungen</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Auswahl</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Open Color Images...</source>
        <translation>Farbbilder öffnen...</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>Add Color Images...</source>
        <translation>Farbbilder hinzufügen...</translation>
    </message>
    <message>
        <source>Ctrl+Shift+A</source>
        <translation>Ctrl+Shift+A</translation>
    </message>
    <message>
        <source>Open Index Images...</source>
        <translation>Indexbilder öffnen...</translation>
    </message>
    <message>
        <source>Ctrl+Shift+O</source>
        <translation>Ctrl+Shift+O</translation>
    </message>
    <message>
        <source>Open Original Palette...</source>
        <translation>Originalpalette öffnen...</translation>
    </message>
    <message>
        <source>Open Recolor Palette...</source>
        <translation>Umfärbungspalette öffnen...</translation>
    </message>
    <message>
        <source>Export Index Images and Palettes...</source>
        <translation>Indexbilder und Paletten exportieren...</translation>
    </message>
    <message>
        <source>Ctrl+E</source>
        <translation>Ctrl+E</translation>
    </message>
    <message>
        <source>Export Index Images...</source>
        <translation>Indexbilder exportieren...</translation>
    </message>
    <message>
        <source>Export Original Palette...</source>
        <translation>Originalpalette exportieren...</translation>
    </message>
    <message>
        <source>Export Recolor Palette...</source>
        <translation>Umfärbungspalette exportieren...</translation>
    </message>
    <message>
        <source>Export Recolored Images...</source>
        <translation>Umgefärbte Bilder exportieren...</translation>
    </message>
    <message>
        <source>Export Recolored Images of Every Variant...</source>
        <translation>Umgefärbte Bilder jeder Variante exportieren...</translation>
    </message>
    <message>
        <source>Export Contact Sheet...</source>
        <translation>Kontaktbogen exportieren...</translation>
    </message>
    <message>
        <source>Export Palette Atlas...</source>
        <translation>Palettenatlas exportieren...</translation>
    </message>
    <message>
        <source>Export Preview Page...</source>
        <translation>Vorschauseite exportieren...</translation>
    </message>
    <message>
        <source>Add Recolor Palettes as Variants...</source>
        <translation>Umfärbungspaletten als Varianten hinzufügen...</translation>
    </message>
    <message>
        <source>Export Palette File...</source>
        <translation>Palettendatei exportieren...</translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation>Einstellungen...</translation>
    </message>
    <message>
        <source>Select Containing Group</source>
        <translation>Enthaltende Gruppe auswählen</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>Append Group with Selection</source>
        <translation>Auswahl an Gruppe anhängen</translation>
    </message>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>Create Group from Selection</source>
        <translation>Gruppe aus Auswahl erstellen</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>Select None</source>
        <translation>Nichts auswählen</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>Select Inverse</source>
        <translation>Auswahl umkehren</translation>
    </message>
    <message>
        <source>Ctrl+I</source>
        <translation>Ctrl+I</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Alles auswählen</translation>
    </message>
    <message>
        <source>Ctrl+A</source>
        <translation>Ctrl+A</translation>
    </message>
    <message>
        <source>Automatic Group Generation...</source>
        <translation>Automatische Gruppenbildung...</translation>
    </message>
    <message>
        <source>Ctrl+G</source>
        <translation>Ctrl+G</translation>
    </message>
    <message>
        <source>Reset Selected Recolor</source>
        <translation>Ausgewählte Umfärbung zurücksetzen</translation>
    </message>
    <message>
        <source>Reset All Recolors...</source>
        <translation>Alle Umfärbungen zurücksetzen...</translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <source>Reset Groups...</source>
        <translation>Gruppen zurücksetzen...</translation>
    </message>
    <message>
        <source>Ctrl+Shift+R</source>
        <translation>Ctrl+Shift+R</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Ctrl++</source>
        <translation>Ctrl++</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Ctrl+-</source>
        <translation>Ctrl+-</translation>
    </message>
    <message>
        <source>Actual Size</source>
        <translation>Originalgröße</translation>
    </message>
    <message>
        <source>Ctrl+0</source>
        <translation>Ctrl+0</translation>
    </message>
    <message>
        <source>Show Original</source>
        <translation>Original zeigen</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>Show Group Key</source>
        <translation>Gruppenschlüssel zeigen</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>Show Recolor</source>
        <translation>Umfärbung zeigen</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>Show Range Buttons</source>
        <translation>Bereichsknöpfe zeigen</translation>
    </message>
    <message>
        <source>About Tintwerk...</source>
        <translation>Über Tintwerk...</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>No Images Loaded</source>
        <translation>Keine Bilder geladen</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Group Key</source>
        <translation>Gruppenschlüssel</translation>
    </message>
    <message>
        <source>Recolor</source>
        <translation>Umfärbung</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Variants</source>
        <translation>Varianten</translation>
    </message>
    <message>
        <source>Open Color Images</source>
        <translation>Farbbilder öffnen</translation>
    </message>
    <message>
        <source>Image Files (*.png)</source>
        <translation>Bilddateien (*.png)</translation>
    </message>
    <message>
        <source>Add Color Images</source>
        <translation>Farbbilder hinzufügen</translation>
    </message>
    <message>
        <source>The groups or recolors have changed since they were last exported.</source>
        <translation>Die Gruppen oder Umfärbungen haben sich seit dem letzten Export geändert.</translation>
    </message>
    <message>
        <source>Export them before they are dropped?</source>
        <translation>Vor dem Verwerfen exportieren?</translation>
    </message>
    <message>
        <source>Export All...</source>
        <translation>Alles exportieren...</translation>
    </message>
    <message>
        <source>Tintwerk Sprite Tool[*]</source>
        <translation>Tintwerk Sprite-Werkzeug[*]</translation>
    </message>
    <message>
        <source>%1[*] - Tintwerk</source>
        <translation>%1[*] - Tintwerk</translation>
    </message>
    <message>
        <source>%1 (%2 of %3)[*] - Tintwerk</source>
        <translation>%1 (%2 von %3)[*] - Tintwerk</translation>
    </message>
    <message>
        <source>Color Palette Warning!</source>
        <translation>Warnung: Farbpalette!</translation>
    </message>
    <message>
        <source>You are opening a palette of over 10000 colors. Tintwerk works best on limited color sprite artwork. You may experience poor performance if you open this palette.</source>
        <translation>Sie öffnen eine Palette mit über 10000 Farben. Tintwerk eignet sich am besten für Sprite-Grafiken mit wenigen Farben. Wenn Sie diese Palette öffnen, kann das Programm langsam werden.</translation>
    </message>
    <message>
        <source>Open Index Images</source>
        <translation>Indexbilder öffnen</translation>
    </message>
    <message>
        <source>The original palette for these index images could not be automatically found. Please select one.</source>
        <translation>Die Originalpalette dieser Indexbilder wurde nicht automatisch gefunden. Bitte wählen Sie eine aus.</translation>
    </message>
    <message>
        <source>Locate Original Palette</source>
        <translation>Originalpalette suchen</translation>
    </message>
    <message>
        <source>The recolor palettes beside the original palette cannot all be opened.</source>
        <translation>Die Umfärbungspaletten neben der Originalpalette können nicht alle geöffnet werden.</translation>
    </message>
    <message>
        <source>Some recolor palettes beside the original palette were not opened as variants.</source>
        <translation>Einige Umfärbungspaletten neben der Originalpalette wurden nicht als Varianten geöffnet.</translation>
    </message>
    <message>
        <source>Open Original Palette</source>
        <translation>Originalpalette öffnen</translation>
    </message>
    <message>
        <source>Add Recolor Palettes as Variants</source>
        <translation>Umfärbungspaletten als Varianten hinzufügen</translation>
    </message>
    <message>
        <source>The recolor palettes could not be added.</source>
        <translation>Die Umfärbungspaletten konnten nicht hinzugefügt werden.</translation>
    </message>
    <message>
        <source>Open Recolor Palette</source>
        <translation>Umfärbungspalette öffnen</translation>
    </message>
    <message>
        <source>Confirm Reset</source>
        <translation>Zurücksetzen bestätigen</translation>
    </message>
    <message>
        <source>Are you sure you want to reset all color remaps? Color groups will be preserved.</source>
        <translation>Wollen Sie wirklich alle Umfärbungen zurücksetzen? Die Farbgruppen bleiben erhalten.</translation>
    </message>
    <message>
        <source>Are you sure you want to reset all groups? This will delete all created groups and erase all color remaps.</source>
        <translation>Wollen Sie wirklich alle Gruppen zurücksetzen? Das löscht alle erstellten Gruppen und alle Umfärbungen.</translation>
    </message>
</context>
<context>
    <name>VariantArguments</name>
    <message>
        <source>Add a recolor variant named NAME after the first, with the recipes of FILE: a recolor palette or the JSON that &quot;info --json&quot; prints for one. Repeatable.</source>
        <translation>Eine Umfärbungsvariante namens NAME nach der ersten hinzufügen, mit den Rezepten aus FILE: einer Umfärbungspalette oder dem JSON, das &quot;info --json&quot; für eine ausgibt. Wiederholbar.</translation>
    </message>
    <message>
        <source>--variant takes NAME=FILE, a name and a file, not &apos;%1&apos;.</source>
        <translation>--variant nimmt NAME=FILE, einen Namen und eine Datei, nicht &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Could not read %1.</source>
        <translation>%1 konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>%1 holds no recipes that can be used.</source>
        <translation>%1 enthält keine verwendbaren Rezepte.</translation>
    </message>
    <message>
        <source>It is neither a PNG image nor JSON of a size that describes a palette.</source>
        <translation>Es ist weder ein PNG-Bild noch JSON einer Größe, die eine Palette beschreibt.</translation>
    </message>
</context>
<context>
    <name>VariantBar</name>
    <message>
        <source>New variant: a copy of the shown one</source>
        <translation>Neue Variante: eine Kopie der gezeigten</translation>
    </message>
    <message>
        <source>Rename...</source>
        <translation>Umbenennen...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>VariantCommands</name>
    <message>
        <source>New Variant...</source>
        <translation>Neue Variante...</translation>
    </message>
    <message>
        <source>Rename Variant...</source>
        <translation>Variante umbenennen...</translation>
    </message>
    <message>
        <source>Delete Variant</source>
        <translation>Variante löschen</translation>
    </message>
    <message>
        <source>Move Variant Left</source>
        <translation>Variante nach links verschieben</translation>
    </message>
    <message>
        <source>Move Variant Right</source>
        <translation>Variante nach rechts verschieben</translation>
    </message>
    <message>
        <source>Next Variant</source>
        <translation>Nächste Variante</translation>
    </message>
    <message>
        <source>Previous Variant</source>
        <translation>Vorherige Variante</translation>
    </message>
    <message>
        <source>Choose another name.</source>
        <translation>Wählen Sie einen anderen Namen.</translation>
    </message>
    <message>
        <source>Variant %1</source>
        <translation>Variante %1</translation>
    </message>
    <message>
        <source>New Variant</source>
        <translation>Neue Variante</translation>
    </message>
    <message>
        <source>Name of the new variant, a copy of &quot;%1&quot;:</source>
        <translation>Name der neuen Variante, einer Kopie von &quot;%1&quot;:</translation>
    </message>
    <message>
        <source>Rename Variant</source>
        <translation>Variante umbenennen</translation>
    </message>
    <message>
        <source>New name of &quot;%1&quot;:</source>
        <translation>Neuer Name von &quot;%1&quot;:</translation>
    </message>
</context>
<context>
    <name>VariantFiles</name>
    <message>
        <source>The recolor palette %1 cannot be read as a variant.</source>
        <translation>Die Umfärbungspalette %1 kann nicht als Variante gelesen werden.</translation>
    </message>
    <message>
        <source>The recolor palette %1 cannot be read beside %2.</source>
        <translation>Die Umfärbungspalette %1 kann nicht neben %2 gelesen werden.</translation>
    </message>
    <message>
        <source>The recolor palette %1 cannot be read as a variant of this palette.</source>
        <translation>Die Umfärbungspalette %1 kann nicht als Variante dieser Palette gelesen werden.</translation>
    </message>
    <message>
        <source>It holds no recipes: it is no palette image, or one written without metadata.</source>
        <translation>Sie enthält keine Rezepte: sie ist kein Palettenbild oder eines ohne Metadaten.</translation>
    </message>
    <message>
        <source>It holds recipes for %1 groups, where the palette has %2.</source>
        <translation>Sie enthält Rezepte für %1 Gruppen, wo die Palette %2 hat.</translation>
    </message>
    <message>
        <source>It belongs to another grouping: its name carries the palette hash %1, while the palette&apos;s groups have the hash %2.</source>
        <translation>Sie gehört zu einer anderen Gruppierung: ihr Name trägt den Palettenhash %1, die Gruppen der Palette haben den Hash %2.</translation>
    </message>
</context>
<context>
    <name>VariantGallery</name>
    <message>
        <source>Cell size:</source>
        <translation>Zellengröße:</translation>
    </message>
    <message>
        <source>The size of the cells; Control and the wheel over the cells change it too</source>
        <translation>Die Größe der Zellen; Strg und das Mausrad über den Zellen ändern sie auch</translation>
    </message>
    <message>
        <source>%1 px</source>
        <translation>%1 px</translation>
    </message>
</context>
<context>
    <name>VariantNames</name>
    <message>
        <source>A variant needs a name.</source>
        <translation>Eine Variante braucht einen Namen.</translation>
    </message>
    <message>
        <source>The name &quot;%1&quot; is taken by the variant &quot;%2&quot;; names that differ only in case are alike.</source>
        <translation>Der Name &quot;%1&quot; gehört schon der Variante &quot;%2&quot;; Namen, die sich nur in Groß- und Kleinschreibung unterscheiden, gelten als gleich.</translation>
    </message>
    <message>
        <source>The names &quot;%1&quot; and &quot;%2&quot; would give the same file names (&quot;%3&quot;); the characters other than letters, digits and &quot;-&quot; become &quot;-&quot; in them.</source>
        <translation>Die Namen &quot;%1&quot; und &quot;%2&quot; ergäben dieselben Dateinamen (&quot;%3&quot;); andere Zeichen als Buchstaben, Ziffern und &quot;-&quot; werden darin zu &quot;-&quot;.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Recolor sprites through palettes of color groups.</source>
        <translation>Sprites über Paletten aus Farbgruppen umfärben.</translation>
    </message>
    <message>
        <source>Color images to open as a set, or the index images or a palette of an exported recolor set.</source>
        <translation>Farbbilder, die als Satz geöffnet werden, oder die Indexbilder oder eine Palette eines exportierten Umfärbungssatzes.</translation>
    </message>
</context>
</TS>
