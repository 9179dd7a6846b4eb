#pragma once
// The archive's element ids and their XML element names. The names are file format: an XML map
// is read by another build only if both use this table, in this order.

// Every id with its element name, in id order (the enumerator is named after its element).
#define VLT_XML_ATTRIBUTES(X) \
    X(Show)                          /*   0 */ \
    X(Color)                         /*   1 */ \
    X(Opacity)                       /*   2 */ \
    X(Size)                          /*   3 */ \
    X(EndSize)                       /*   4 */ \
    X(Dimensions)                    /*   5 */ \
    X(SizeWX)                        /*   6 */ \
    X(Width)                         /*   7 */ \
    X(Height)                        /*   8 */ \
    X(Text)                          /*   9 */ \
    X(Face)                          /*  10 */ \
    X(Scale)                         /*  11 */ \
    X(Angle)                         /*  12 */ \
    X(XOffset)                       /*  13 */ \
    X(YOffset)                       /*  14 */ \
    X(Type)                          /*  15 */ \
    X(AutoFit)                       /*  16 */ \
    X(Level)                         /*  17 */ \
    X(LineFade)                      /*  18 */ \
    X(ProgDash)                      /*  19 */ \
    X(StartPoint)                    /*  20 */ \
    X(EndPoint)                      /*  21 */ \
    X(Position)                      /*  22 */ \
    X(OutlineStyle)                  /*  23 */ \
    X(ShowNotches)                   /*  24 */ \
    X(NotchSize)                     /*  25 */ \
    X(NotchPosition)                 /*  26 */ \
    X(NotchShape)                    /*  27 */ \
    X(ID)                            /*  28 */ \
    X(Landing)                       /*  29 */ \
    X(TreadWidth)                    /*  30 */ \
    X(StaggerTexture)                /*  31 */ \
    X(InvertDirection)               /*  32 */ \
    X(Shadowing)                     /*  33 */ \
    X(DepthShading)                  /*  34 */ \
    X(StartAngle)                    /*  35 */ \
    X(SweepAngle)                    /*  36 */ \
    X(StartCap)                      /*  37 */ \
    X(EndCap)                        /*  38 */ \
    X(CapSize)                       /*  39 */ \
    X(MergeWalls)                    /*  40 */ \
    X(CrossTieSpace)                 /*  41 */ \
    X(AutoSpace)                     /*  42 */ \
    X(RailroadStyle)                 /*  43 */ \
    X(Base)                          /*  44 */ \
    X(Locked)                        /*  45 */ \
    X(GroupId)                       /*  46 */ \
    X(Pointer)                       /*  47 */ \
    X(Colorize)                      /*  48 */ \
    X(FlipH)                         /*  49 */ \
    X(FlipV)                         /*  50 */ \
    X(FillSpacing)                   /*  51 */ \
    X(DoorFollow)                    /*  52 */ \
    X(DoorOpen)                      /*  53 */ \
    X(DoorStyle)                     /*  54 */ \
    X(DoorDepth)                     /*  55 */ \
    X(BuildingRotate)                /*  56 */ \
    X(BorderShowLine)                /*  57 */ \
    X(BorderShowFrame)               /*  58 */ \
    X(BorderShowCorner)              /*  59 */ \
    X(BorderSoftEdge)                /*  60 */ \
    X(BorderSoftEdgeSpread)          /*  61 */ \
    X(BorderFrameScale)              /*  62 */ \
    X(BorderCornerScale)             /*  63 */ \
    X(BorderLineSize)                /*  64 */ \
    X(BorderLineStyle)               /*  65 */ \
    X(AlignH)                        /*  66 */ \
    X(AlignV)                        /*  67 */ \
    X(WallEdgeStyle)                 /*  68 */ \
    X(WallEdgeShowOutline)           /*  69 */ \
    X(WallEdgeOutlineColor)          /*  70 */ \
    X(ShadeAngle)                    /*  71 */ \
    X(AddShowShade)                  /*  72 */ \
    X(Bold)                          /*  73 */ \
    X(Italic)                        /*  74 */ \
    X(Underlined)                    /*  75 */ \
    X(HorSpace)                      /*  76 */ \
    X(VertSpace)                     /*  77 */ \
    X(UnitHeight)                    /*  78 */ \
    X(DotSize)                       /*  79 */ \
    X(IsoVert)                       /*  80 */ \
    X(LabelShow)                     /*  81 */ \
    X(LabelOpacity)                  /*  82 */ \
    X(PlanksShow)                    /*  83 */ \
    X(PlanksWidth)                   /*  84 */ \
    X(PlanksAutoWidth)               /*  85 */ \
    X(PlanksColor)                   /*  86 */ \
    X(RailingWidth)                  /*  87 */ \
    X(RailingShow)                   /*  88 */ \
    X(RailingColor)                  /*  89 */ \
    X(PostsShow)                     /*  90 */ \
    X(PostsShape)                    /*  91 */ \
    X(PostsColor)                    /*  92 */ \
    X(PostsWidth)                    /*  93 */ \
    X(PostsShowOutline)              /*  94 */ \
    X(PostsOutlineColor)             /*  95 */ \
    X(RiverShowShorelines)           /*  96 */ \
    X(RiverShorelizeSize)            /*  97 */ \
    X(RiverShorelineOpacity)         /*  98 */ \
    X(RiverShorelineColor)           /*  99 */ \
    X(LatTop)                        /* 100 */ \
    X(LatBottom)                     /* 101 */ \
    X(LatInterval)                   /* 102 */ \
    X(LongLeft)                      /* 103 */ \
    X(LongRight)                     /* 104 */ \
    X(LongInterval)                  /* 105 */ \
    X(SizePreset)                    /* 106 */ \
    X(SizeUnit)                      /* 107 */ \
    X(Orientation)                   /* 108 */ \
    X(ResolutionUnit)                /* 109 */ \
    X(Resolution)                    /* 110 */ \
    X(WorldUnit)                     /* 111 */ \
    X(WorldUnitValue)                /* 112 */ \
    X(MapUnit)                       /* 113 */ \
    X(LockedProperties)              /* 114 */ \
    X(ShowAutoLabel)                 /* 115 */ \
    X(TextureWrap)                   /* 116 */ \
    X(DoorFlipHinge)                 /* 117 */ \
    X(DoorFlipOpen)                  /* 118 */ \
    X(ColorBlendMode)                /* 119 */ \
    X(GridLabelSeparator)            /* 120 */ \
    X(IsShorelineVisible)            /* 121 */ \
    X(Rotation)                      /* 122 */ \
    X(MultiImage)                    /* 123 */ \
    X(MultiImageMode)                /* 124 */ \
    X(ContourSpacing)                /* 125 */ \
    X(LineIsShadeColor)              /* 126 */ \
    X(LightBlocking)                 /* 127 */ \
    X(BorderShowMargin)              /* 128 */ \
    X(BorderMargin)                  /* 129 */ \
    X(GridAntiAliasing)              /* 130 */ \
    X(BorderShowOutline)             /* 131 */ \
    X(WindroseInnerCircle)           /* 132 */ \
    X(WindroseOuterCircle)           /* 133 */ \
    X(WindroseLineReach)             /* 134 */ \
    X(WindroseCustomLineLength)      /* 135 */ \
    X(GridCellClip)                  /* 136 */ \
    X(GridLabelXStartValue)          /* 137 */ \
    X(GridLabelYStartValue)          /* 138 */ \
    X(GuidelineIsVertical)           /* 139 */ \
    X(BackgroundShape)               /* 140 */ \
    X(MetadataTitle)                 /* 141 */ \
    X(MetadataDescription)           /* 142 */ \
    X(MetadataAuthor)                /* 143 */ \
    X(MetadataAuthorEmail)           /* 144 */ \
    X(MetadataLicenseName)           /* 145 */ \
    X(MetadataLicenseURL)            /* 146 */ \
    X(MetadataProjectHomepage)       /* 147 */ \
    X(MetadataComments)              /* 148 */ \
    /* end */

enum class XMLAttributeVLT : int {
#define VLT_XML_ATTRIBUTE_ENUM(name) name,
    VLT_XML_ATTRIBUTES(VLT_XML_ATTRIBUTE_ENUM)
#undef VLT_XML_ATTRIBUTE_ENUM
};

// Number of ids (0 to 148).
constexpr int XMLAttributeCount = 149;
static_assert(static_cast<int>(XMLAttributeVLT::MetadataComments) == XMLAttributeCount - 1);

// The element names, entry i naming id i.
extern const wchar_t* const arrayAttribStrings[XMLAttributeCount];

// The element name of an id, as the archive writes it (ASCII); "" for an id outside the table.
const char* GetXMLAttributeName(XMLAttributeVLT id);
// The same as a wide string; L"" for an id outside the table.
const wchar_t* GetXMLAttributeNameW(XMLAttributeVLT id);
