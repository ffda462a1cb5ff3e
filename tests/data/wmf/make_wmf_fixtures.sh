#!/usr/bin/env bash
# Makes the WMF fixtures of the WMF player's tests with a real producer:
# LibreOffice Draw converts small flat ODG drawings to WMF.
#
#   tests/data/wmf/make_wmf_fixtures.sh
#
# (as root it installs libreoffice-draw and fonts-dejavu-core when soffice is
# missing).
#
# Every drawing is 8 cm x 4 cm without margins, so each WMF is a placeable
# file whose frame is 8000 x 4000 units at 2540 units an inch (0.01 mm).
# The tests know where each drawing puts its colours; change both together.
set -euo pipefail

if ! command -v soffice >/dev/null; then
    echo "Installing LibreOffice Draw to make the fixtures"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq libreoffice-draw fonts-dejavu-core
fi

here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

drawing() {  # drawing NAME SHAPES-XML
    cat > "$work/$1.fodg" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 xmlns:xlink="http://www.w3.org/1999/xlink"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.graphics">
 <office:styles/>
 <office:automatic-styles>
  <style:page-layout style:name="PM1"><style:page-layout-properties fo:margin-top="0cm"
    fo:margin-bottom="0cm" fo:margin-left="0cm" fo:margin-right="0cm" fo:page-width="8cm"
    fo:page-height="4cm" style:print-orientation="landscape"/></style:page-layout>
  <style:style style:name="red" style:family="graphic"><style:graphic-properties
    draw:stroke="none" draw:fill="solid" draw:fill-color="#ff0000"/></style:style>
  <style:style style:name="blue" style:family="graphic"><style:graphic-properties
    draw:stroke="none" draw:fill="solid" draw:fill-color="#0000ff"/></style:style>
  <style:style style:name="green" style:family="graphic"><style:graphic-properties
    draw:stroke="none" draw:fill="solid" draw:fill-color="#00c000"/></style:style>
  <style:style style:name="yellow" style:family="graphic"><style:graphic-properties
    draw:stroke="none" draw:fill="solid" draw:fill-color="#ffff00"/></style:style>
  <style:style style:name="thickline" style:family="graphic"><style:graphic-properties
    draw:stroke="solid" svg:stroke-color="#000000" svg:stroke-width="0.2cm"
    draw:fill="none"/></style:style>
  <style:style style:name="plain" style:family="graphic"><style:graphic-properties
    draw:stroke="none" draw:fill="none" draw:textarea-vertical-align="top"
    fo:padding-top="0cm" fo:padding-bottom="0cm" fo:padding-left="0cm"
    fo:padding-right="0cm"/></style:style>
  <style:style style:name="big" style:family="text"><style:text-properties
    fo:font-family="DejaVu Sans" fo:font-size="48pt" fo:font-weight="bold"
    fo:color="#000000"/></style:style>
 </office:automatic-styles>
 <office:master-styles><style:master-page style:name="Default"
   style:page-layout-name="PM1"/></office:master-styles>
 <office:body><office:drawing><draw:page draw:name="page1" draw:master-page-name="Default">
$2
 </draw:page></office:drawing></office:body>
</office:document>
XML
}

# A red square on the left half, a blue circle on the right half.
drawing shapes '
<draw:rect draw:style-name="red" svg:x="0cm" svg:y="0cm" svg:width="4cm" svg:height="4cm"/>
<draw:ellipse draw:style-name="blue" svg:x="4cm" svg:y="0cm" svg:width="4cm" svg:height="4cm"/>'

# A green triangle pointing up on the left, a yellow band at the bottom right,
# and a thick black zigzag line across the top right.
drawing polygon '
<draw:polygon draw:style-name="green" svg:x="0cm" svg:y="0cm" svg:width="4cm" svg:height="4cm"
  svg:viewBox="0 0 4000 4000" draw:points="0,4000 2000,0 4000,4000"/>
<draw:rect draw:style-name="yellow" svg:x="4cm" svg:y="3cm" svg:width="4cm" svg:height="1cm"/>
<draw:polyline draw:style-name="thickline" svg:x="4.5cm" svg:y="0.5cm" svg:width="3cm"
  svg:height="1cm" svg:viewBox="0 0 3000 1000" draw:points="0,1000 1000,0 2000,1000 3000,0"/>'

# Black bold text on the left two thirds of a yellow band, nothing on the
# right third.
drawing text '
<draw:rect draw:style-name="yellow" svg:x="0cm" svg:y="0cm" svg:width="8cm" svg:height="4cm"/>
<draw:frame draw:style-name="plain" svg:x="0.2cm" svg:y="0.8cm" svg:width="5.5cm"
  svg:height="2.4cm"><draw:text-box><text:p><text:span text:style-name="big">Wmf</text:span></text:p>
</draw:text-box></draw:frame>'

# A 16 x 8 bitmap stretched over the whole drawing: green top left, magenta top
# right, yellow bottom left, light blue bottom right.
drawing bitmap '
<draw:frame draw:style-name="plain" svg:x="0cm" svg:y="0cm" svg:width="8cm" svg:height="4cm">
<draw:image><office:binary-data>iVBORw0KGgoAAAANSUhEUgAAABAAAAAICAIAAAB/FOjAAAAAIUlEQVR42mNgOMGAFf1n+I8VMQxCDf9xIIYF/7GjwacBAPc4zGERDVBqAAAAAElFTkSuQmCC</office:binary-data></draw:image>
</draw:frame>'

# A private profile, so that a running LibreOffice of the user is left alone.
soffice -env:UserInstallation="file://$work/profile" --headless --convert-to wmf \
    --outdir "$work/out" "$work"/*.fodg >/dev/null
for f in "$work"/out/*.wmf; do
    cp "$f" "$here/"
    echo "$(basename "$f"): $(stat -c %s "$f") bytes"
done
