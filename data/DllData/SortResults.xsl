<?xml version="1.0"?>
<!-- Sorts the rows of a results document. Everything is copied as it is,
     except that the row elements of the results element are written in the
     order of the sort instructions that the server puts at the marker
     below (one xsl:sort per sort key). Other children of the results
     element keep their place before the rows. Each row is copied whole
     (xsl:copy-of), which is the identity copy of the row and much quicker
     than copying it node by node. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" version="1.0"/>

  <xsl:template match="@*|node()">
    <xsl:copy>
      <xsl:apply-templates select="@*|node()"/>
    </xsl:copy>
  </xsl:template>

  <xsl:template match="results">
    <xsl:copy>
      <xsl:apply-templates select="@*"/>
      <xsl:apply-templates select="node()[not(self::row)]"/>
      <xsl:for-each select="row">
        <?sort-keys?>
        <xsl:copy-of select="."/>
      </xsl:for-each>
    </xsl:copy>
  </xsl:template>
</xsl:stylesheet>
