#!/usr/bin/env python3
"""Writes the shop panel, content/prefabs/shop_panel.json, from the page table below.

The shop is one window of eight tabs over pages of article cards. Most pages list their
articles in two columns of wide cards (picture, name, amount line, price), ordered so that
each row reads as one choice: a single scroll beside its pack of ten, an HP potion beside
its MP potion, the fifth tier of a piece of gear beside its sixth. The look and pet pages
show a few tall cards with a large picture instead. Every card is named after its table and
article number ("Scroll17"); the game reads the number from that name and fills the card's
texts, pictures and prices itself, so this file holds only where things sit and what the
catalogue cannot say (the pets', the body change's and the outfits' words).

Usage: tools/shopgen.py [--check]   (--check compares instead of writing; exit 1 on change)
The generated file is the content: edit the table, run the script, commit both.
"""
import argparse
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content", "prefabs", "shop_panel.json")

GOLD = "#f2b443ff"
WHITE = "#f0f3f8ff"
MUTED = "#a9b4c8ff"
INK = "#0a0d14e6"
CARD = "#1b2233ff"
CARD_BORDER = "#3a4663ff"
ACCENT = {"coin": "#f2c14eff", "gem": "#58c8f0ff", "dice": "#ff8f8fff"}
ICON = {"coin": "UI/Icon/Coin", "gem": "UI/Icon/Gem", "dice": "UI/Icon/Dice"}

# The pets' portraits on their cards.
PET_PICTURE = "Shop/Pet_%d"

# ---------------------------------------------------------------------------------------
# The pages, in tab order (tab 7 is the potion tab the village's potion seller opens).
# Each: page object name, tab label (Korean, English), the currency its tab shows, the hint
# under the cards (Korean, English), and the cards: rows of (table, number) for the wide
# cards, or a list of tall cards.
# ---------------------------------------------------------------------------------------
PAGES = [
    dict(name="CoinPage", label=("코인", "Coins"), currency="gem",
         hint=("보석으로 코인을 삽니다. 코인은 바로 지갑에 들어갑니다.",
               "Coins for gems, straight into your purse."),
         rows=[[("Coin", 0), ("Coin", 1)], [("Coin", 2), ("Coin", 3)], [("Coin", 4), ("Coin", 5)]]),
    dict(name="EnchantPage", label=("강화", "Enchant"), currency="coin",
         hint=("주문서는 가방의 소비 탭에 들어가며 한 장에 무게 1을 차지합니다.",
               "Scrolls go to the Use tab of the bag and weigh one each."),
         rows=[[("Scroll", n), ("Scroll", n + 1)] for n in range(0, 8, 2)]),
    dict(name="SpecialPage", label=("특수", "Special"), currency="gem",
         hint=("승급, 파워업, 마법부여와 강화에 쓰는 특수 주문서입니다.",
               "Scrolls for upgrades, power-ups, magic and enchanting."),
         rows=[[("Scroll", n), ("Scroll", n + 1)] for n in range(8, 18, 2)]),
    dict(name="LookPage", label=("외형", "Look"), currency="gem",
         hint=("외형 변경은 소년과 소녀를 바로 바꿉니다. 의상은 아직 판매하지 않습니다.",
               "The body change switches between the boy and the girl at once. Outfits are not for sale yet."),
         tall=[("Scroll", 18, ("외형 변경", "Body Change"), None),
               ("Skin", 0, ("기사의 휘장", "Knight's Tabard"), "Shop/Skin_0"),
               ("Skin", 1, ("마법사 로브", "Mage's Robe"), "Shop/Skin_1"),
               ("Skin", 2, ("레인저 망토", "Ranger's Cloak"), "Shop/Skin_2")]),
    dict(name="PetPage", label=("펫", "Pets"), currency="gem",
         hint=("펫은 캐릭터를 따라다니며 닿는 아이템을 주워 옵니다. 한 마리마다 치명 일격 +3%.",
               "A pet follows you and picks up every drop it touches. Each one adds 3% deadly hits."),
         tall=[("Pet", 0, ("강아지", "Puppy"), PET_PICTURE % 1),
               ("Pet", 1, ("아기 용", "Dragonling"), PET_PICTURE % 2),
               ("Pet", 2, ("여우 정령", "Fox Spirit"), PET_PICTURE % 3)]),
    dict(name="DiceScrollPage", label=("주문서", "Scrolls"), currency="dice",
         hint=("다이스로 사는 주문서입니다.", "Scrolls for dice."),
         rows=[[("Dice", 0), ("Dice", 1)], [("Dice", 2), ("Dice", 3)], [("Dice", 16)]]),
    dict(name="GearPage", label=("장비", "Gear"), currency="dice",
         hint=("장비마다 강화 스탯이 -7 ~ +7 중 무작위로 붙으며, 가방 한 칸을 차지합니다.",
               "Each piece comes with a random enchant stat from -7 to +7 and takes one bag slot."),
         rows=[[("Dice", n), ("Dice", n + 1)] for n in range(4, 16, 2)]),
    dict(name="PotionPage", label=("포션", "Potions"), currency="coin",
         hint=("포션을 고른 뒤 원하는 개수를 입력하세요. 한 개에 무게 1을 차지합니다.",
               "Choose a potion, then type how many you want. Each one weighs one."),
         rows=[[("Potion", n), ("Potion", n + 1)] for n in range(0, 12, 2)] + [[("Potion", 12)]]),
]

# The tall cards' words beneath the name, where the table has none.
TALL_DETAIL = {
    "Pet": ("치명 일격 +3% · 아이템 줍기", "Deadly hits +3% · gathers drops"),
}

WINDOW = (1140, 690)
PAGE_TOP = 130
PAGE_SIZE = (1092, 540)
WIDE_CARD = (534, 62)
WIDE_GAP = (24, 6)
TALL_HEIGHT = 456


def rect(anchor, position=(0, 0), size=None, **extra):
    r = {"type": "RectTransform", "anchor": anchor}
    if position != (0, 0) or anchor not in ("Stretch",):
        r["position"] = list(position)
    if size is not None:
        r["size"] = list(size)
    r.update(extra)
    return r


def text(value="", size=20, color=WHITE, align="MiddleCenter", bold=False, **extra):
    t = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align}
    if bold:
        t["bold"] = True
    t["raycastTarget"] = False
    t.update(extra)
    return t


def words(korean, english):
    return {"type": "Language", "korean": korean, "english": english}


def image(**fields):
    i = {"type": "Image"}
    i.update(fields)
    if "raycastTarget" not in fields:
        i["raycastTarget"] = False
    return i


def node(name, components, children=None, active=True):
    n = {"name": name, "components": components}
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    return n


def label(name, korean, english, anchor, position, size, font=20, color=WHITE, align="MiddleCenter", bold=True):
    return node(name, [rect(anchor, position, size), text(english, font, color, align, bold), words(korean, english)])


def button(name, korean, english, position, color, extra=(), size=(200, 58), shortcut=None):
    press = {"type": "Button"}
    if shortcut:
        press["shortcut"] = shortcut
    return node(name, [rect("Bottom", position, size), image(style="rounded", radius=12, color=color, raycastTarget=True),
                       press, *extra],
                [label("Label", korean, english, "Stretch", (0, 0), None, 22)])


def currency_of(table, number):
    if table in ("Coin", "Pet", "Skin"):
        return "gem"
    if table == "Dice":
        return "dice"
    if table == "Scroll":
        return "gem" if number >= 8 else "coin"
    return "coin"


def card_component(table, name, parts, extra=None):
    c = {"type": "ShopCard", "kind": table, "button": "Button"}
    for part, path in parts.items():
        c[part] = "Button/" + path
    if extra:
        c.update(extra)
    return c


def wide_card(table, number, x, y):
    """A card of the two-column pages: picture, name and amount line, price at the right."""
    accent = ACCENT[currency_of(table, number)]
    w, h = WIDE_CARD
    face = node("Button", [rect("Stretch"), image(style="rounded", radius=10, color=CARD, border=CARD_BORDER,
                                                  borderWidth=2, raycastTarget=True), {"type": "Button"}], [
        node("Accent", [rect("Left", (0, 0), (5, h - 16)), image(style="rounded", radius=2, color=accent)]),
        node("Frame", [rect("Left", (12, 0), (52, 52)), image(style="slot")], [
            node("Picture", [rect("Stretch", margins=[5, 5, 5, 5]), image()]),
            node("Count", [rect("BottomRight", (-2, -1), (46, 20)),
                           text("", 14, WHITE, "MiddleRight", True, outline=INK, outlineWidth=2)]),
        ]),
        node("Name", [rect("TopLeft", (76, 7), (300, 28)), text("", 19, WHITE, "MiddleLeft", True)]),
        node("Detail", [rect("TopLeft", (76, 35), (300, 22)), text("", 15, MUTED, "MiddleLeft")]),
        node("PriceIcon", [rect("Left", (392, 0), (28, 28)), image()]),
        node("Price", [rect("Left", (426, 0), (100, 40)), text("", 21, accent, "MiddleLeft", True)]),
    ])
    parts = {"picture": "Frame/Picture", "count": "Frame/Count", "name": "Name", "detail": "Detail",
             "priceIcon": "PriceIcon", "price": "Price"}
    return node("%s%d" % (table, number),
                [rect("TopLeft", (x, y), (w, h)), card_component(table, None, parts)], [face])


def tall_card(table, number, names, picture, x, width):
    """A card of the look and pet pages: a large picture, the name, the amount line, a price pill."""
    accent = ACCENT[currency_of(table, number)]
    soon = table == "Skin"
    face_children = [
        node("Halo", [rect("Top", (0, 28), (220, 220)), image(style="circle", color="#2a3550ff")]),
        node("Picture", [rect("Top", (0, 48), (180, 180)), image(color="#ffffff8c" if soon else "#ffffffff")]),
        node("Name", [rect("Top", (0, 268), (width - 24, 36)), text("", 24, WHITE, "MiddleCenter", True)]),
        node("Detail", [rect("Top", (0, 306), (width - 24, 26)), text("", 16, MUTED, "MiddleCenter")]),
        node("PricePill", [rect("Bottom", (0, -22), (176, 50)),
                           image(style="rounded", radius=25, color="#0c101acc", border=accent[:7] + "80", borderWidth=2)], [
            node("PriceIcon", [rect("Left", (14, 0), (30, 30)), image()]),
            node("Price", [rect("Left", (50, 0), (112, 40)), text("", 22, accent, "MiddleCenter", True)]),
        ]),
    ]
    if soon:
        face_children.append(node("Soon", [rect("Top", (0, 14), (150, 32)),
                                           image(style="rounded", radius=16, color="#c8782aff")],
                                  [label("Label", "준비 중", "Coming soon", "Stretch", (0, 0), None, 16)]))
    face = node("Button", [rect("Stretch"), image(style="rounded", radius=14, color=CARD, border=CARD_BORDER,
                                                  borderWidth=2, raycastTarget=True), {"type": "Button"}],
                face_children)
    parts = {"picture": "Picture", "name": "Name", "detail": "Detail", "priceIcon": "PricePill/PriceIcon",
             "price": "PricePill/Price"}
    extra = {"korean": names[0], "english": names[1]}
    if picture:
        extra["image"] = picture
    if table in TALL_DETAIL:
        extra["detailKorean"], extra["detailEnglish"] = TALL_DETAIL[table]
    children = [face]
    if table == "Pet":
        # The last child: shown over the card once the pet is owned.
        children.append(node("Cover", [rect("Stretch"), image(style="rounded", radius=14, color="#05070bd0",
                                                              raycastTarget=True)], [
            node("Tick", [rect("Top", (0, 96), (110, 110)), image(sprite="Shop/Owned")]),
            label("Label", "보유 중", "Owned", "Top", (0, 222), (width - 24, 40), 26, "#5fd38aff"),
        ], active=False))
    return node("%s%d" % (table, number),
                [rect("TopLeft", (x, 12), (width, TALL_HEIGHT)), card_component(table, None, parts, extra)], children)


def page(layout):
    cards = []
    if "rows" in layout:
        w, h = WIDE_CARD
        gx, gy = WIDE_GAP
        for r, row in enumerate(layout["rows"]):
            for c, (table, number) in enumerate(row):
                cards.append(wide_card(table, number, 0 + c * (w + gx), 8 + r * (h + gy)))
    else:
        count = len(layout["tall"])
        gap = 18
        width = (PAGE_SIZE[0] - gap * (count - 1)) // count
        for i, (table, number, names, picture) in enumerate(layout["tall"]):
            cards.append(tall_card(table, number, names, picture, i * (width + gap), width))
    hint = label("Hint", layout["hint"][0], layout["hint"][1], "BottomLeft", (4, -4), (PAGE_SIZE[0] - 8, 30), 16, MUTED,
                 "MiddleLeft", False)
    return node(layout["name"], [rect("TopLeft", (24, PAGE_TOP), PAGE_SIZE)], cards + [hint])


def tab(i, layout):
    korean, english = layout["label"]
    return node("ShopTab%d" % i, [rect("TopLeft", (i * 137, 0), (131, 46)),
                                  image(style="rounded", radius=10, sprite="UI/Panel/Tab", color="#ffffffff",
                                        raycastTarget=True), {"type": "Button"}], [
        node("Icon", [rect("Left", (10, 0), (24, 24)), image(sprite=ICON[layout["currency"]])]),
        node("Label", [rect("Left", (36, 0), (90, 46)), text(english, 18, "#c9973aff", "MiddleCenter", True),
                       words(korean, english)]),
    ])


def pill(name, icon, x):
    return node(name.replace("Text", "Pill"), [rect("TopLeft", (x, 0), (168, 40)),
                                                image(style="rounded", radius=20, color="#0c101acc", border="#60729680",
                                                      borderWidth=2)], [
        node(name.replace("Text", "Icon"), [rect("Left", (6, 0), (28, 28)), image(sprite=icon)]),
        node(name, [rect("Left", (40, 0), (120, 40)), text("", 20, WHITE, "MiddleLeft", True, outline=INK,
                                                            outlineWidth=2)]),
    ])


def buy_panel():
    """The confirmation of one article: picture, name, amount line, price and what is held."""
    window = node("Window", [rect("Center", (0, 44), (600, 372)), image(style="panel", radius=16, borderWidth=3)], [
        button("Buy", "구매", "Buy", (-112, -26), "#2f7d4fff", [], (200, 58), "Enter"),
        button("BuyCancel", "취소", "Cancel", (112, -26), "#5a3040ff",
               [{"type": "PanelButton", "panel": "buyPanel", "action": "hide"}], (200, 58)),
        label("Title", "구매 확인", "Buy this?", "Top", (0, 18), (540, 40), 28, GOLD),
        node("Frame", [rect("TopLeft", (40, 82), (124, 124)), image(style="slot")], [
            node("Picture", [rect("Stretch", margins=[10, 10, 10, 10]), image()]),
        ]),
        node("Name", [rect("TopLeft", (188, 86), (380, 36)), text("", 25, WHITE, "MiddleLeft", True)]),
        node("Detail", [rect("TopLeft", (188, 124), (380, 26)), text("", 17, MUTED, "MiddleLeft")]),
        node("PriceIcon", [rect("TopLeft", (188, 160), (34, 34)), image()]),
        node("Price", [rect("TopLeft", (230, 154), (300, 46)), text("", 30, GOLD, "MiddleLeft", True)]),
        node("Have", [rect("TopLeft", (188, 204), (380, 28)), text("", 17, MUTED, "MiddleLeft")]),
    ])
    return node("buyPanel", [rect("Stretch"), image(color="#070b14b4", raycastTarget=True),
                             {"type": "PopupPanel", "cancelButton": "Window/BuyCancel"}, {"type": "FocusScope"}],
                [window], active=False)


def buy_count_panel():
    """The confirmation of potions: the amount field, the piece price, the total and the room."""
    window = node("Window", [rect("Center", (0, 40), (620, 430)), image(style="panel", radius=16, borderWidth=3)], [
        label("Title", "구매 수량", "How many?", "Top", (0, 18), (560, 40), 28, GOLD),
        node("Frame", [rect("TopLeft", (40, 80), (96, 96)), image(style="slot")], [
            node("Picture", [rect("Stretch", margins=[8, 8, 8, 8]), image()]),
        ]),
        # The amount field is the third child of the window.
        node("Amount", [rect("TopLeft", (300, 196), (280, 56)), image(style="slot", raycastTarget=True),
                        {"type": "InputField", "contentType": "digits", "characterLimit": 9, "placeholder": "0",
                         "fontSize": 26, "escapeClosesPanel": True}]),
        node("Name", [rect("TopLeft", (156, 86), (420, 34)), text("", 24, WHITE, "MiddleLeft", True)]),
        node("UnitIcon", [rect("TopLeft", (156, 132), (26, 26)), image()]),
        node("UnitPrice", [rect("TopLeft", (190, 128), (300, 34)), text("", 19, MUTED, "MiddleLeft", True)]),
        label("AmountLabel", "개수", "Amount", "TopLeft", (40, 196), (240, 56), 21, WHITE, "MiddleLeft"),
        label("TotalLabel", "합계", "Total", "TopLeft", (40, 264), (240, 44), 21, WHITE, "MiddleLeft"),
        node("TotalIcon", [rect("TopLeft", (300, 271), (30, 30)), image()]),
        node("Total", [rect("TopLeft", (340, 264), (240, 44)), text("0", 26, GOLD, "MiddleLeft", True)]),
        node("Room", [rect("TopLeft", (40, 312), (540, 26)), text("", 16, MUTED, "MiddleLeft")]),
        # Shown for a moment under the field after it refused a character.
        node("Hint", [rect("TopLeft", (300, 252), (280, 22)),
                      text("Digits only", 15, "#ff7a6eff", "MiddleLeft", True),
                      words("숫자만 입력할 수 있습니다", "Digits only")], active=False),
        button("Buy", "구매", "Buy", (-112, -22), "#2f7d4fff", [], (200, 56), "Enter"),
        button("BuyCancel", "취소", "Cancel", (112, -22), "#5a3040ff",
               [{"type": "PanelButton", "panel": "buyCountPanel", "action": "hide"}], (200, 56)),
    ])
    return node("buyCountPanel", [rect("Stretch"), image(color="#070b14b4", raycastTarget=True),
                                  {"type": "PopupPanel", "cancelButton": "Window/BuyCancel"}, {"type": "FocusScope"}],
                [window], active=False)


def shop():
    window = node("Window", [rect("Center", (0, 0), WINDOW), image(style="panel", radius=18, borderWidth=3)], [
        node("Title", [rect("TopLeft", (28, 12), (240, 52)),
                       text("Shop", 34, GOLD, "MiddleLeft", True, shadow=True), words("상점", "Shop")]),
        node("Wallet", [rect("TopLeft", (300, 18), (524, 40))],
             [pill("ShopCoinText", ICON["coin"], 0), pill("ShopCashText", ICON["gem"], 178),
              pill("ShopDiceText", ICON["dice"], 356)]),
        node("ShopCloseButton", [rect("TopRight", (-14, 12), (56, 56)), image(sprite="UI/Icon/Close", raycastTarget=True),
                                 {"type": "Button", "shortcut": "P"}]),
        node("Tabs", [rect("TopLeft", (24, 74), (1092, 46))], [tab(i, p) for i, p in enumerate(PAGES)]),
    ] + [page(p) for p in PAGES])
    panel = node("shopPanel", [rect("Stretch"), image(color="#070b14b4", raycastTarget=True),
                               {"type": "PopupPanel", "cancelButton": "Window/ShopCloseButton"}],
                 [window, buy_panel(), buy_count_panel()], active=False)
    win = "shopPanel/Window/"
    one = "shopPanel/buyPanel/Window/"
    count = "shopPanel/buyCountPanel/Window/"
    pets = [win + "PetPage/Pet%d" % n for n in range(3)]
    components = [
        {"type": "Canvas", "sortOrder": 32},
        {"type": "RectTransform", "anchor": "Stretch"},
        {"type": "Shop", "buyPanel": "shopPanel/buyPanel", "buyButton": one + "Buy",
         "buyCountPanel": "shopPanel/buyCountPanel", "buyCountButton": count + "Buy", "amountField": count + "Amount"},
        {"type": "ShopTab", "tab": [win + "Tabs/ShopTab%d" % i for i in range(len(PAGES))],
         "tabPanel": [win + p["name"] for p in PAGES], "panel": "shopPanel", "menuButton": "/ShopButton",
         "closeButton": win + "ShopCloseButton"},
        {"type": "ShopPanel", "pet": pets,
         "coinText": win + "Wallet/ShopCoinPill/ShopCoinText", "cashText": win + "Wallet/ShopCashPill/ShopCashText",
         "diceText": win + "Wallet/ShopDicePill/ShopDiceText",
         "buy": {"picture": one + "Frame/Picture", "name": one + "Name", "detail": one + "Detail",
                 "price": one + "Price", "priceIcon": one + "PriceIcon", "have": one + "Have",
                 "label": one + "Buy/Label"},
         "count": {"picture": count + "Frame/Picture", "name": count + "Name", "unitPrice": count + "UnitPrice",
                   "unitIcon": count + "UnitIcon", "total": count + "Total", "totalIcon": count + "TotalIcon",
                   "room": count + "Room", "hint": count + "Hint"}},
    ]
    return node("Shop", components, [panel])


def dump(n, depth=0):
    """One object a few lines: its name, each component on a line of its own, its children."""
    pad = "  " * depth
    head = '{ "name": %s' % json.dumps(n["name"], ensure_ascii=False)
    if n.get("active") is False:
        head += ', "active": false'
    comps = (",\n" + pad + "    ").join(json.dumps(c, ensure_ascii=False) for c in n["components"])
    out = pad + head + ',\n' + pad + '  "components": [\n' + pad + "    " + comps + " ]"
    if n.get("children"):
        kids = ",\n".join(dump(k, depth + 2) for k in n["children"])
        out += ',\n' + pad + '  "children": [\n' + kids + " ]"
    return out + " }"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare with the file instead of writing")
    args = parser.parse_args()
    text_out = dump(shop()) + "\n"
    old = open(OUT, encoding="utf-8").read() if os.path.exists(OUT) else None
    if old == text_out:
        print("shopgen: up to date")
        return 0
    if args.check:
        print("shopgen: out of date:", OUT)
        return 1
    with open(OUT, "w", encoding="utf-8") as f:
        f.write(text_out)
    print("shopgen: written", OUT)
    return 0


if __name__ == "__main__":
    sys.exit(main())
